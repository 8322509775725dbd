#pragma once
#include <string>
#include <vector>

#include "boss/b_wave.h"
#include "platform/object/behaviour.h"
#include "platform/object/event.h"
#include "platform/object/object.h"

class Image;
class RectTransform;
class Slider;
class Text;
class WaveButton;
struct Template;

// The duel's arrow panel: builds a random row of left and right arrows, runs a filling time bar
// with a countdown number, judges each tap against the next arrow and says how the sequence ended
// through two static events. It knows no fighters: a fight controller feeds it taps and asks for
// the next sequence, so the adventure duel and the endless boss share it.
class WaveUI : public Behaviour {
public:
    static Event<> OnInputComplete;  // every arrow entered right; outlives scenes
    static Event<> OnInputFail;      // a wrong arrow or a full time bar; outlives scenes

    // A new sequence from `wave` replaces the current one; the panel stops.
    void LoadData(const BWave& wave);
    // The next sequence: built from the current settings, shown and running at once.
    void LoadNewWave();
    // Shows and runs the sequence already built (the first one of a fight).
    void Run();
    // One tap: -1 for the left half of the screen, +1 for the right.
    void PlayerInput(int side);
    // Invisible and stopped; Run shows the same sequence again.
    void Hide();
    void AppearEffect();

    const std::vector<Ref<WaveButton>>& buttons() const { return waveButtons; }

    BWave bWaveTest;                                      // settings of the first sequence
    std::string settingsFault;                            // why the authored settings did not load ("" when they did)
    const Template* leftNormalButtonTemplate = nullptr;   // a left arrow (Side -1)
    const Template* rightNormalButtonTemplate = nullptr;  // a right arrow (Side +1)
    // Arrow kinds the duel does not use.
    const Template* leftReverseButtonTemplate = nullptr;
    const Template* rightReverseButtonTemplate = nullptr;
    const Template* leftDisableButtonTemplate = nullptr;
    const Template* rightDisableButtonTemplate = nullptr;
    Ref<RectTransform> content;  // the arrows, in creation order
    BWave mWave;                 // settings of the current sequence, reused for later ones
    Ref<Slider> slider;          // set to 0 when created; not used otherwise
    Ref<Image> timeBar;          // its fill (0..1) is the share of the time used
    Ref<RectTransform> arrow;    // marker travelling with the time bar's edge
    // Fill added per second of game time. The authored panel uses a far slower value (see the
    // scene), so that a person can read and enter four arrows.
    float Speed = 10;
    float perfectValue = 0.8f;                 // fill that counts as perfect
    float perfectDelta = 0.05f;                // tolerance around perfectValue
    Ref<Text> timeBarText;                     // the countdown number
    bool isRunning = false;                    // the bar runs and taps are judged
    std::vector<Ref<WaveButton>> waveButtons;  // the current sequence, in input order
    int inputCount = 0;                        // arrows entered in this sequence
    float nextUpdate = 1;                      // game clock time of the countdown's next drop
    int time = 4;                              // the countdown number

protected:
    void Awake() override;
    void Update() override;

private:
    void SetTimeText();
    void PlaceMarker();
    void Complete();
    void Fail(const char* result);
    void ShowSequence();
};
