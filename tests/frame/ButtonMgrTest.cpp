// ButtonMgr: greying a button out and back restores its own image and shadow colours; a button it cannot
// manage is reported and left alone.
#include "frame/ButtonMgr.hpp"

#include "FrameFixture.hpp"
#include "platform/core/Log.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Shadow.hpp"

namespace {

constexpr glm::vec4 kGreen{0.3f, 0.76f, 0.42f, 1.0f};
constexpr glm::vec4 kEdge{0.18f, 0.61f, 0.31f, 0.8f};
constexpr glm::vec4 kWhite{1.0f};
// "#C2C2C2" and "#808080".
constexpr glm::vec4 kGrey{194.0f / 255.0f, 194.0f / 255.0f, 194.0f / 255.0f, 1.0f};
constexpr glm::vec4 kDarkGrey{128.0f / 255.0f, 128.0f / 255.0f, 128.0f / 255.0f, 1.0f};

void ExpectColor(glm::vec4 actual, glm::vec4 expected) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "channel " << i;
    }
}

class ButtonMgrTest : public FrameFixture {
protected:
    ButtonMgrTest() { ButtonMgr::LogButtonColor.clear(); }

    platform::Button& MakeButton(bool withImage, bool withShadow) {
        platform::GameObject& object = scene.CreateObject("btnStart");
        if (withImage) {
            object.AddComponent<platform::Image>().SetColor(kGreen);
        }
        if (withShadow) {
            object.AddComponent<platform::Shadow>().SetEffectColor(kEdge);
        }
        return object.AddComponent<platform::Button>();
    }
};

TEST_F(ButtonMgrTest, DisablingGreysTheButtonAndEnablingRestoresItsOwnColours) {
    for (bool withShadow : {true, false}) {
        SCOPED_TRACE(withShadow ? "with a shadow" : "without a shadow");
        platform::Button& button = MakeButton(true, withShadow);
        auto* image = button.gameObject().GetComponent<platform::Image>();
        auto* shadow = button.gameObject().GetComponent<platform::Shadow>();

        ButtonMgr::SetInterable(&button, false);
        EXPECT_FALSE(button.Interactable());
        ExpectColor(image->Color(), kGrey);
        ExpectColor(button.colors.disabledColor, kWhite);
        const ButtonColorMes& recorded = ButtonMgr::LogButtonColor.at(&button).colors;
        ExpectColor(recorded.EnableColor, kGreen);
        ExpectColor(recorded.EnableShadowColor, withShadow ? kEdge : kWhite);
        if (shadow != nullptr) {
            ExpectColor(shadow->EffectColor(), kDarkGrey);
        }

        // A second disable keeps the first record (the button's own colours, not the grey).
        ButtonMgr::SetButtonDisable(&button);
        ButtonMgr::SetInterable(&button, true);
        EXPECT_TRUE(button.Interactable());
        ExpectColor(image->Color(), kGreen);
        if (shadow != nullptr) {
            ExpectColor(shadow->EffectColor(), kEdge);
        }
    }
    ExpectColor(ButtonMgr::DisableColor, kGrey);
    ExpectColor(ButtonMgr::DisableShadowColor, kDarkGrey);
}

TEST_F(ButtonMgrTest, AButtonWithoutAnImageIsReportedAndLeftUsable) {
    platform::Button& button = MakeButton(false, true);
    platform::LogCapture log;
    ButtonMgr::SetButtonDisable(&button);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "button通用设置工具错误"));
    EXPECT_TRUE(button.Interactable());
    EXPECT_TRUE(ButtonMgr::LogButtonColor.empty());
    ButtonMgr::SetButtonDisable(nullptr);
    EXPECT_EQ(log.Count("button通用设置工具错误"), 2u);
}

TEST_F(ButtonMgrTest, EnablingAButtonNeverDisabledHereChangesNothing) {
    platform::Button& button = MakeButton(true, false);
    button.SetInteractable(false);
    ButtonMgr::SetButtonEnable(&button);
    EXPECT_FALSE(button.Interactable());
    ExpectColor(button.gameObject().GetComponent<platform::Image>()->Color(), kGreen);
    ButtonMgr::SetButtonEnable(nullptr);
}

}  // namespace
