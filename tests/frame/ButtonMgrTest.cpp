// ButtonMgr: greying a button out (grey sprite, no shadow) and back restores its own image, sprite and
// shadow; a button it cannot manage is reported and left alone.
#include "frame/ButtonMgr.hpp"

#include "FrameFixture.hpp"
#include "platform/core/Log.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Shadow.hpp"
#include "support/TestSupport.hpp"

#include <string_view>

namespace {

// The shadow colour has an alpha of 0.8, so a restore that forced the alpha back to one would fail
// the comparison.
constexpr glm::vec4 kGreen{0.3f, 0.76f, 0.42f, 1.0f};
constexpr glm::vec4 kEdge{0.18f, 0.61f, 0.31f, 0.8f};
constexpr glm::vec4 kWhite{1.0f};
// "#C2C2C2".
constexpr glm::vec4 kGrey{194.0f / 255.0f, 194.0f / 255.0f, 194.0f / 255.0f, 1.0f};

// The tolerance absorbs float rounding but lies far below one 8-bit colour step (1/255, about
// 0.004), so a colour one step off still fails.
void ExpectColor(glm::vec4 actual, glm::vec4 expected) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "channel " << i;
    }
}

class ButtonMgrTest : public FrameFixture {
protected:
    // The records are static and keyed by button address, so entries of an earlier test are
    // dropped here; one of the tests expects the map to be empty after a refused disable.
    ButtonMgrTest() {
        ButtonMgr::LogButtonColor.clear();
        platform::Resources::SetRoot(testsupport::AssetRoot());
    }

    // The scene owns the object; the returned reference is good while the scene keeps it. An empty
    // sprite name leaves the image without a sprite, which is not the same as an image with a
    // default one.
    platform::Button& MakeButton(bool withImage, bool withShadow, std::string_view sprite = {}) {
        platform::GameObject& object = scene.CreateObject("btnStart");
        if (withImage) {
            auto& image = object.AddComponent<platform::Image>();
            image.SetColor(kGreen);
            if (!sprite.empty()) {
                image.SetSprite(sprite);
            }
        }
        if (withShadow) {
            object.AddComponent<platform::Shadow>().SetEffectColor(kEdge);
        }
        return object.AddComponent<platform::Button>();
    }
};

TEST_F(ButtonMgrTest, DisablingGreysTheButtonAndEnablingRestoresItsOwnLook) {
    // Both passes work in one scene and one record map, so the second button is recorded next to
    // the first.
    for (bool withShadow : {true, false}) {
        SCOPED_TRACE(withShadow ? "with a shadow" : "without a shadow");
        platform::Button& button = MakeButton(true, withShadow, "Builtin/button_green");
        auto* image = button.gameObject().GetComponent<platform::Image>();
        auto* shadow = button.gameObject().GetComponent<platform::Shadow>();

        ButtonMgr::SetInteractable(&button, false);
        EXPECT_FALSE(button.Interactable());
        ExpectColor(image->Color(), kGrey);
        // The grey sits in the image's own colour; the button's disabled tint has to be plain
        // white.
        ExpectColor(button.colors.disabledColor, kWhite);
        const ButtonColorMes& recorded = ButtonMgr::LogButtonColor.at(&button).colors;
        ExpectColor(recorded.EnableColor, kGreen);
        // Without a shadow there is no colour to remember, and the record holds white in its
        // place.
        ExpectColor(recorded.EnableShadowColor, withShadow ? kEdge : kWhite);
        EXPECT_EQ(image->SpriteName(), ButtonMgr::DisableSprite) << "grey, not a darker green";
        if (shadow != nullptr) {
            EXPECT_FALSE(shadow->IsActiveAndEnabled()) << "a disabled button lies flat";
        }

        // A second disable keeps the first record (the button's own colours, not the grey).
        ButtonMgr::SetButtonDisable(&button);
        // Had the second disable recorded again, this call would bring back the grey and
        // DisableSprite, and the checks below would fail.
        ButtonMgr::SetInteractable(&button, true);
        EXPECT_TRUE(button.Interactable());
        ExpectColor(image->Color(), kGreen);
        EXPECT_EQ(image->SpriteName(), "Builtin/button_green");
        if (shadow != nullptr) {
            ExpectColor(shadow->EffectColor(), kEdge);
            EXPECT_TRUE(shadow->IsActiveAndEnabled());
        }
    }
    ExpectColor(ButtonMgr::DisableColor, kGrey);
}

TEST_F(ButtonMgrTest, APlainImageButtonStaysPlainWhenGreyed) {
    platform::Button& button = MakeButton(true, false);
    auto* image = button.gameObject().GetComponent<platform::Image>();
    ButtonMgr::SetButtonDisable(&button);
    ExpectColor(image->Color(), kGrey);
    // A greyed image that had no sprite gets none; only its colour changes.
    EXPECT_EQ(image->GetSprite(), nullptr);
    ButtonMgr::SetButtonEnable(&button);
    ExpectColor(image->Color(), kGreen);
    EXPECT_EQ(image->GetSprite(), nullptr);
}

TEST_F(ButtonMgrTest, AButtonWithoutAnImageIsReportedAndLeftUsable) {
    platform::Button& button = MakeButton(false, true);
    platform::LogCapture log;
    ButtonMgr::SetButtonDisable(&button);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "button通用设置工具错误"));
    // The refusal comes before any change: the button still takes clicks and no record is made.
    EXPECT_TRUE(button.Interactable());
    EXPECT_TRUE(ButtonMgr::LogButtonColor.empty());
    ButtonMgr::SetButtonDisable(nullptr);
    // One report comes from the button without an image and one from the null pointer, both in the
    // same capture.
    EXPECT_EQ(log.Count("button通用设置工具错误"), 2u);
}

TEST_F(ButtonMgrTest, EnablingAButtonNeverDisabledHereChangesNothing) {
    platform::Button& button = MakeButton(true, false);
    // Disabled directly on the button, so ButtonMgr holds no record and has nothing to restore;
    // enabling must not switch the button on.
    button.SetInteractable(false);
    ButtonMgr::SetButtonEnable(&button);
    EXPECT_FALSE(button.Interactable());
    ExpectColor(button.gameObject().GetComponent<platform::Image>()->Color(), kGreen);
    ButtonMgr::SetButtonEnable(nullptr);
}

}  // namespace
