// BackStep: what going back one step means (Esc on a keyboard, the browser's back).
#pragma once

// One step back, from wherever the player is:
// - a modal window on top closes as its close button would (settings: the level goes on; a question:
//   "Cancel"), unless it waits for its answer (victory, defeat, the chest's props); system cards
//   (consent, adverts) stay;
// - during the tutorial only the windows the player opened (settings, a question) close;
// - in a level with nothing open over it, the settings window opens (the pause);
// - on the main screen the desktop game asks "Quit Plateful?"; a browser page has nothing to quit.
// The window's own close button is not a step back: it saves and quits at once.
class BackStep {
public:
    // What a back would do now.
    enum class Outcome { Nothing, ClosedWindow, OpenedSettings, AskedQuit };

    // Goes back one step now.
    static Outcome GoBack();
    // Launch's frame step: GoBack when the player asked this frame (platform::Input::BackPressed).
    static void Update();
};
