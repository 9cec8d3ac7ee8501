// Util: component look-ups, deep find order, scale, invariant-culture parsing; and the one-shot refresh
// signal.
#include "frame/Util.hpp"

#include "FrameFixture.hpp"
#include "LocaleGuard.hpp"
#include "frame/NeedOneRefreshSignal.hpp"
#include "platform/core/Log.hpp"

#include <cmath>
#include <limits>
#include <string>

namespace {

using platform::GameObject;

// A component with no behaviour, for the look-ups to find; id lets a test leave a mark on one
// instance.
class Marker : public platform::Component {
public:
    int id = 0;
};

class UtilTest : public FrameFixture {
protected:
    GameObject& Child(GameObject& parent, std::string name) {
        // Children are created in call order, and the tests of DeepFind rely on that order among
        // siblings.
        return scene.CreateObject(std::move(name), &parent.transform());
    }
};

TEST_F(UtilTest, AddMissingComponentAddsOnlyOnce) {
    GameObject& object = scene.CreateObject("o");
    Marker& first = Util::AddMissingComponent<Marker>(object);
    first.id = 4;
    EXPECT_EQ(&Util::AddMissingComponent<Marker>(object), &first);
    // The cast selects the overload that takes a component; it must work on the object that
    // component sits on, and so return the same Marker.
    EXPECT_EQ(&Util::AddMissingComponent<Marker>(static_cast<platform::Component&>(first)), &first);
    EXPECT_EQ(object.GetComponents<Marker>().size(), 1u);
}

TEST_F(UtilTest, GetChildControlFollowsThePathAndNeedsTheComponent) {
    GameObject& window = scene.CreateObject("window");
    GameObject& background = Child(window, "imgBG");
    GameObject& yes = Child(background, "btnYes");
    Marker& marker = yes.AddComponent<Marker>();
    Child(background, "btnNo");
    EXPECT_EQ(Util::GetChildControl<Marker>(window, "imgBG/btnYes"), &marker);
    EXPECT_EQ(Util::GetChildControl<Marker>(window, "imgBG/btnNo"), nullptr) << "no such component";
    EXPECT_EQ(Util::GetChildControl<Marker>(window, "imgBG/btnMaybe"), nullptr) << "no such child";
    EXPECT_EQ(Util::GetChildControl<Marker>(window, "btnYes"), nullptr) << "paths start at the object";
    // An empty path stands for the object itself.
    EXPECT_EQ(Util::GetChildControl<Marker>(yes, ""), &marker);
}

TEST_F(UtilTest, DeepFindTriesTheDirectPathFirstThenChildrenDepthFirstInOrder) {
    // The tree is root/a/b/t, root/c/t and root/c/x. Two objects named "t" at different depths
    // make the search order visible.
    GameObject& root = scene.CreateObject("root");
    GameObject& a = Child(root, "a");
    GameObject& ab = Child(a, "b");
    GameObject& deepT = Child(ab, "t");
    GameObject& c = Child(root, "c");
    GameObject& shallowT = Child(c, "t");
    GameObject& x = Child(c, "x");

    // Each node tries the name as a direct path and then asks its children in turn. Here root/t
    // and a/t fail and a/b/t matches, before c is ever asked, although c/t is less deep.
    EXPECT_EQ(Util::DeepFind(root.transform(), "t"), &deepT.transform()) << "a/b/t comes before c/t";
    EXPECT_EQ(Util::DeepFind(c.transform(), "t"), &shallowT.transform());
    EXPECT_EQ(Util::DeepFind(root.transform(), "c/x"), &x.transform()) << "a direct path";
    // root/b/t does not exist, so the whole path is tried again below a, where a/b/t matches.
    EXPECT_EQ(Util::DeepFind(root.transform(), "b/t"), &deepT.transform()) << "a path found under a child";
    EXPECT_EQ(Util::DeepFind(root.transform(), "missing"), nullptr);

    // A direct child wins over an earlier, deeper one.
    GameObject& directT = Child(root, "t");
    // The new "t" is the last child of root, yet the direct path is tried before any child is
    // searched.
    EXPECT_EQ(Util::DeepFind(root.transform(), "t"), &directT.transform());
}

TEST_F(UtilTest, SetScaleSetsAllThreeAxes) {
    GameObject& object = scene.CreateObject("o");
    Util::SetScale(object.transform(), 1.5f);
    EXPECT_EQ(object.transform().LocalScale(), glm::vec3(1.5f, 1.5f, 1.5f));
}

// For a text that fails, value is what the output must hold afterwards, which is 0.
struct ParseCase {
    const char* text;
    bool ok;
    double value;
};

void ExpectParses(const ParseCase& c) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    platform::LogCapture log;
    // No case expects 99, so a parse that left the output untouched would be noticed, on failure
    // as well.
    double value = 99.0;
    EXPECT_EQ(Util::TryDoubleParse(c.text, value), c.ok);
    // NaN is not equal to itself, so EXPECT_EQ could not check it.
    if (std::isnan(c.value)) {
        EXPECT_TRUE(std::isnan(value));
    } else {
        EXPECT_EQ(value, c.value);
    }
    if (c.ok) {
        EXPECT_TRUE(log.Entries().empty());
    } else {
        // Fatal because the next lines read entry 0. It leaves only this helper; the caller's loop
        // goes on to the next case.
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].level, platform::LogLevel::Error);
        // With start position 0, rfind can match only at the beginning, so this is a prefix test:
        // the message opens with the text that failed.
        EXPECT_EQ(log.Entries()[0].text.rfind(std::string(c.text) + " Error:", 0), 0u)
            << log.Entries()[0].text;
    }
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Spaces are allowed around the number but not inside it. A ',' needs a digit before it and may
// not follow the decimal point, but group sizes are not checked: "12,5" is 125. Too small a number
// becomes 0 and succeeds, while too large a one fails, although the word "Infinity" is accepted.
const ParseCase kParseCases[] = {
    {"12.5", true, 12.5},     {"  -3e2 ", true, -300.0},
    {"+.5", true, 0.5},       {"5.", true, 5.0},
    {"1.5E+3", true, 1500.0}, {"1,234.5", true, 1234.5},
    {"0012", true, 12.0},     {"1e-400", true, 0.0},
    {"Infinity", true, kInf}, {"-infinity", true, -kInf},
    {"NaN", true, kNaN},      {"12,5", true, 125.0},  // "," groups thousands in en-US
    {"", false, 0.0},         {"   ", false, 0.0},
    {"12abc", false, 0.0},    {"1.2.3", false, 0.0},
    {",5", false, 0.0},       {"1.5,0", false, 0.0},
    {"1e", false, 0.0},       {"--1", false, 0.0},
    {"+", false, 0.0},        {"inf", false, 0.0},
    {"0x10", false, 0.0},     {"1 000", false, 0.0},
    {"1e400", false, 0.0},
};

TEST(UtilParse, TryDoubleParseReadsTheInvariantFormatOnly) {
    for (const ParseCase& c : kParseCases) {
        ExpectParses(c);
    }
}

TEST(UtilParse, TryDoubleParseIgnoresTheCppGlobalLocale) {
    // With ',' as the decimal point, a parser that followed the global locale would read "12,5" as
    // 12.5 instead of 125. The guard puts the old locale back when the test ends.
    LocaleGuard german;
    for (const ParseCase& c : kParseCases) {
        ExpectParses(c);
    }
}

TEST(UtilParse, TryDoubleParseIgnoresTheCLocale) {
    LocaleGuard german;
    // Without the installed locale only the C++ side has changed, and the loop would merely repeat
    // the test above. With it, strtod would stop at the '.' of "12.5" and give 12.
    if (!german.CLocaleActive()) {
        GTEST_SKIP()
            << "the locale de_DE.UTF-8 is not installed, so the C locale cannot be switched to a ',' "
               "decimal point here (the C++ global locale case still runs)";
    }
    for (const ParseCase& c : kParseCases) {
        ExpectParses(c);
    }
}

TEST(UtilParse, TheFailureMessageIsTheRuntimes) {
    platform::LogCapture log;
    double value = 1.0;
    EXPECT_FALSE(Util::TryDoubleParse("abc", value));
    EXPECT_TRUE(
        log.Contains(platform::LogLevel::Error, "abc Error:Input string was not in a correct format."));
}

// --- NeedOneRefreshSignal ------------------------------------------------------------------------------

TEST(NeedOneRefreshSignalTest, IsSeenUntilTheProducersUpdateAfterTheRefresh) {
    NeedOneRefreshSignal signal;
    EXPECT_FALSE(signal.NeedOneChange());
    signal.SetNeedRefresh();
    signal.Update();
    EXPECT_TRUE(signal.NeedOneChange()) << "not refreshed yet: still wanted";
    // The consumer's call only notes that the refresh took place. The request stays visible until
    // Update, so others that ask within the same round still see it.
    signal.DoRefreshCall();
    EXPECT_TRUE(signal.NeedOneChange()) << "drops only at the producer's next Update";
    signal.Update();
    EXPECT_FALSE(signal.NeedOneChange());

    signal.SetNeedRefresh();
    EXPECT_TRUE(signal.signal);
    // If the old mark stayed set, the Update below would drop the new request before anyone had
    // refreshed.
    EXPECT_FALSE(signal.HasRefreshSignal) << "a new jump needs a new refresh";
    signal.Update();
    EXPECT_TRUE(signal.NeedOneChange());
}

}  // namespace
