#pragma once
#include <string>

#include "platform/input/input.h"
#include "platform/object/behaviour.h"
#include "platform/object/object.h"

class Button;
class GameObject;
class Text;

// The settings' second page: calmer pictures, the text size, the keys of the two strikes and the
// vibrations. The settings panel's optionsButton opens it; each change is stored at once and takes
// effect at once. A strike key is changed by pressing the key wanted (Escape leaves it as it was).
// While the page is open it takes every key, so none acts on the screen under it, and game time
// stands still (a fight does not go on behind it); Escape or the back key closes it.
class OptionsPage : public Behaviour {
public:
    void Open();
    void Close();
    bool isOpen() const;
    // -1 or +1 while that side's strike waits for its key, 0 otherwise.
    int capturingSide() const { return capturingSide_; }

    void OnReducedMotionClicked();
    void OnTextSizeClicked();
    void OnLeftKeyClicked() { StartCapture(-1); }
    void OnRightKeyClicked() { StartCapture(1); }
    void OnHapticsClicked();
    void OnExportSaveClicked();
    void OnImportSaveClicked();
    // Every value's caption, from the store.
    void Display();

    Ref<Button> optionsButton;  // on the settings panel: opens the page
    Ref<GameObject> page;       // the shade with the card, shown while open
    Ref<Button> reducedMotionButton;
    Ref<Button> textSizeButton;
    Ref<Button> leftKeyButton;
    Ref<Button> rightKeyButton;
    Ref<Button> hapticsButton;
    Ref<Button> optionsBackButton;
    Ref<Button> exportSaveButton;  // shown only where the back end can hand the save out
    Ref<Button> importSaveButton;  // shown only where the back end can take a save in

    std::string pressKeyText = "Press a key";
    std::string onText = "On";
    std::string offText = "Off";
    std::string exportedText = "Save exported to ";
    std::string notExportedText = "The save could not be exported";
    std::string refusedText = "That file is not a Sidestrike save: ";
    std::string keptText = ". Your progress is kept as it was.";

protected:
    // The page is made while a scene runs (when the settings first slide out), so its keys are
    // wired once its fields are set: at Start, not Awake.
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void StartCapture(int side);
    void KeyCaught(KeyCode key);
    static void SetCaption(Button* button, const std::string& text);
    static void LogOptions();
    void GiveTimeBack();

    int capturingSide_ = 0;
    float heldTimeScale_ = -1;  // the time scale the page stopped, given back when it closes; -1: none
};
