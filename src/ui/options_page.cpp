/*
 * Each option handler changes a value in its own store (ReducedMotion, TextSize, HapticCues or
 * StrikeKeys), then has Display read the captions back from the stores and LogOptions record the
 * whole set, so the page keeps no copy of a value. Open takes the keyboard capture and stops the
 * clock. Update polls for a caught key once a frame, and Close or OnDestroy gives both keyboard
 * and clock back. capturingSide_ decides what a caught key means: at 0 only Escape counts, at -1
 * or 1 the key is meant for that side's strike.
 */
#include "ui/options_page.h"

#include "core/haptic_cues.h"
#include "core/logic_m.h"
#include "core/reduced_motion.h"
#include "core/strike_keys.h"
#include "core/text_size.h"
#include "platform/base/event_log.h"
#include "platform/object/game_object.h"
#include "platform/services/save_transfer.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "ui/toast.h"

// Buttons left unset are skipped, so a page with only some of them still works. Display runs last
// to put the stored values on the captions before the page is first opened.
void OptionsPage::Start() {
    if (optionsButton) optionsButton->onClick.Subscribe(this, &OptionsPage::Open);
    if (reducedMotionButton) reducedMotionButton->onClick.Subscribe(this, &OptionsPage::OnReducedMotionClicked);
    if (textSizeButton) textSizeButton->onClick.Subscribe(this, &OptionsPage::OnTextSizeClicked);
    if (leftKeyButton) leftKeyButton->onClick.Subscribe(this, &OptionsPage::OnLeftKeyClicked);
    if (rightKeyButton) rightKeyButton->onClick.Subscribe(this, &OptionsPage::OnRightKeyClicked);
    if (hapticsButton) hapticsButton->onClick.Subscribe(this, &OptionsPage::OnHapticsClicked);
    if (optionsBackButton) optionsBackButton->onClick.Subscribe(this, &OptionsPage::Close);
    if (exportSaveButton) exportSaveButton->onClick.Subscribe(this, &OptionsPage::OnExportSaveClicked);
    if (importSaveButton) importSaveButton->onClick.Subscribe(this, &OptionsPage::OnImportSaveClicked);
    Display();
}

void OptionsPage::OnDestroy() {
    // A page that goes with its scene leaves the keys and the clock to the next one.
    if (isOpen()) Input::CancelKeyCapture();
    GiveTimeBack();
}

// Safe to reach twice, from Close and later from OnDestroy: the first call restores the held scale
// and sets the field to -1, and a negative value makes the next one return. A page opened at scale
// 1 therefore restores 1 once and cannot undo a pause that began after it closed.
void OptionsPage::GiveTimeBack() {
    if (heldTimeScale_ < 0) return;
    LogicM::isPaused = false;
    Time::SetTimeScale(heldTimeScale_);
    heldTimeScale_ = -1;
}

bool OptionsPage::isOpen() const { return page && page->activeSelf(); }

void OptionsPage::Open() {
    if (!page || isOpen()) return;
    page->SetActive(true);
    capturingSide_ = 0;
    Display();
    Input::BeginKeyCapture();
    // When the game is already paused or the clock stands at 0, heldTimeScale_ stays -1, so
    // closing the page leaves that pause in place for whoever began it.
    if (Time::timeScale() > 0 && !LogicM::isPaused) {
        // Paused as the pause dialog pauses: the battle's slow motion leaves the clock alone.
        heldTimeScale_ = Time::timeScale();
        LogicM::isPaused = true;
        Time::SetTimeScale(0);
    }
    EventLog::Emit("options_page", {{"open", true}});
}

void OptionsPage::Close() {
    if (!isOpen()) return;
    page->SetActive(false);
    capturingSide_ = 0;
    Input::CancelKeyCapture();
    GiveTimeBack();
    EventLog::Emit("options_page", {{"open", false}});
}

void OptionsPage::Update() {
    if (!isOpen()) return;
    // KeyCaught may close the page, which cancels the capture. That is why isOpen is asked again
    // below: without it a closed page would take the keyboard back.
    if (std::optional<KeyCode> key = Input::TakeCapturedKey()) KeyCaught(*key);
    // The page keeps the keys for as long as it is open.
    if (isOpen() && !Input::IsCapturingKey()) Input::BeginKeyCapture();
}

void OptionsPage::KeyCaught(KeyCode key) {
    if (capturingSide_ == 0) {
        if (key == KeyCode::Escape) Close();  // the back key leaves the page
        return;
    }
    const int side = capturingSide_;
    // During a wait Escape ends only the wait: the stored key stays and the page remains open. A
    // second Escape then finds capturingSide_ at 0 and closes the page.
    if (key == KeyCode::Escape) {
        capturingSide_ = 0;
        EventLog::Emit("strike_key", {{"side", side}, {"result", "cancelled"}});
        Display();
        return;
    }
    if (!StrikeKeys::Allowed(key)) {
        // A key with a role of its own: the page keeps waiting for another.
        EventLog::Emit("strike_key", {{"side", side}, {"result", "refused"}, {"key", Input::KeyName(key)}});
        return;
    }
    // Cleared before Display runs, otherwise the caption would go on asking for a key instead of
    // showing the new one.
    capturingSide_ = 0;
    StrikeKeys::Set(side, key);
    EventLog::Emit("strike_key", {{"side", side}, {"result", "stored"}, {"key", Input::KeyName(key)}});
    Display();
    LogOptions();
}

void OptionsPage::StartCapture(int side) {
    if (!isOpen()) return;
    capturingSide_ = side;
    Display();
    EventLog::Emit("strike_key", {{"side", side}, {"result", "listening"}});
}

void OptionsPage::OnReducedMotionClicked() {
    ReducedMotion::Set(!ReducedMotion::On());
    Display();
    LogOptions();
}

void OptionsPage::OnTextSizeClicked() {
    TextSize::Set(TextSize::Next(TextSize::Percent()));
    Display();
    LogOptions();
}

void OptionsPage::OnHapticsClicked() {
    HapticCues::SetEnabled(!HapticCues::Enabled());
    Display();
    LogOptions();
}

void OptionsPage::OnExportSaveClicked() {
    if (!isOpen()) return;
    // An empty result is taken as a failed export; otherwise it is the place that the toast names.
    const std::string where = SaveTransfer::Export();
    EventLog::Emit("save_export", {{"where", where}});
    Toast::Show(where.empty() ? notExportedText : exportedText + where);
}

void OptionsPage::OnImportSaveClicked() {
    if (!isOpen()) return;
    EventLog::Emit("save_import", {{"result", "picking"}});
    // The answer comes after the player has picked, maybe with this page gone: only the words are kept.
    SaveTransfer::Import([refused = refusedText, kept = keptText](const std::string& why) {
        EventLog::Emit("save_import", {{"result", "refused"}, {"why", why}});
        Toast::Show(refused + why + kept);
    });
}

// Looks only at the button's direct children, by the object name "caption". A renamed or more
// deeply nested label is passed over without an error.
void OptionsPage::SetCaption(Button* button, const std::string& text) {
    if (!button) return;
    for (Transform* c : button->transform().children())
        if (c->gameObject()->name() == "caption")
            if (auto* caption = c->gameObject()->GetComponent<Text>()) caption->text = text;
}

void OptionsPage::Display() {
    SetCaption(reducedMotionButton.get(), ReducedMotion::On() ? onText : offText);
    SetCaption(textSizeButton.get(), std::to_string(TextSize::Percent()) + " %");
    // At most one side can be waiting, since one field holds the state: with -1 the left caption
    // asks for a key while the right one still shows its stored label.
    SetCaption(leftKeyButton.get(), capturingSide_ == -1 ? pressKeyText : Input::KeyLabel(StrikeKeys::Key(-1)));
    SetCaption(rightKeyButton.get(), capturingSide_ == 1 ? pressKeyText : Input::KeyLabel(StrikeKeys::Key(1)));
    SetCaption(hapticsButton.get(), HapticCues::Enabled() ? onText : offText);
    if (exportSaveButton) exportSaveButton->gameObject()->SetActive(SaveTransfer::CanExport());
    if (importSaveButton) importSaveButton->gameObject()->SetActive(SaveTransfer::CanImport());
}

void OptionsPage::LogOptions() {
    EventLog::Emit("options", {{"reducedMotion", ReducedMotion::On()},
                               {"textSize", TextSize::Percent()},
                               {"leftKey", Input::KeyName(StrikeKeys::Key(-1))},
                               {"rightKey", Input::KeyName(StrikeKeys::Key(1))},
                               {"haptics", HapticCues::Enabled()}});
}
