/*
 * Plays one row of arrows at a time. LoadData builds a stopped row and resets the bar, Run or
 * LoadNewWave starts it, then Update fills the bar while PlayerInput judges taps in order. The row
 * ends in Complete or Fail. Both clear isRunning before raising their static event, so a handler
 * can start the next row from inside it without being stopped again afterwards.
 */
#include "boss/wave_ui.h"

#include <cmath>
#include <cstdio>

#include "audio/sound_manager.h"
#include "boss/perfect_controller.h"
#include "boss/wave_button.h"
#include "core/if_alive.h"
#include "platform/app/resources.h"
#include "platform/base/event_log.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/object/game_object.h"
#include "platform/time/time.h"
#include "platform/time/tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

Event<> WaveUI::OnInputComplete;
Event<> WaveUI::OnInputFail;

namespace {
// A clock reading as the log shows it: no trailing zeros ("3", "3.016667").
std::string Number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
    return buf;
}
}  // namespace

void WaveUI::Awake() {
    if (slider) slider->SetValue(0);
    if (timeBar) timeBar->fillAmount = 0;
    time = 4;
    SetTimeText();
    PlaceMarker();
    transform().SetLocalScale(Vector3::zero());
    // Builds the first row but leaves it stopped and at zero scale until Run.
    LoadData(bWaveTest);
}

void WaveUI::SetTimeText() {
    if (timeBarText) timeBarText->text = std::to_string(time);
}

void WaveUI::PlaceMarker() {
    // The marker sits on the bar's filling edge, in the bar's own rectangle.
    if (!arrow || !timeBar) return;
    auto* bar = timeBar->gameObject()->GetComponent<RectTransform>();
    if (!bar) return;
    const float fill = timeBar->fillAmount;
    // With the anchor at the fill and an x offset of 0, the position is a share of the parent's
    // width: fill 0.25 is a quarter of the way along at any size.
    arrow->SetAnchors({fill, 0.5f});
    arrow->SetAnchoredPosition({0, arrow->anchoredPosition().y});
}

void WaveUI::LoadData(const BWave& wave) {
    // LoadNewWave passes mWave itself, so the settings simply carry over.
    mWave = wave;
    for (const Ref<WaveButton>& b : waveButtons) {
        if (!b) {
            Log::Error("btn Null");
            continue;
        }
        Destroy(b->gameObject());
    }
    waveButtons.clear();
    const int count = Random::Range(mWave.MinNumber, mWave.MaxNumber);
    for (int i = 0; i < count; ++i) {
        const Template* t = Random::value() > 0.5f ? leftNormalButtonTemplate : rightNormalButtonTemplate;
        // A missing template shortens the row, so input is measured against waveButtons.size() and
        // not count. An empty row takes no taps and runs into the timeout.
        if (!t) continue;
        GameObject* go = Instantiate(*t, content ? &content->transform() : &transform());
        if (auto* button = go->GetComponent<WaveButton>()) waveButtons.push_back(button);
    }
    if (timeBar) timeBar->fillAmount = 0;
    time = 4;
    SetTimeText();
    PlaceMarker();
    inputCount = 0;
    isRunning = false;
}

void WaveUI::ShowSequence() {
    Json sides = Json::array();
    // A null button is logged as 0, which keeps the other sides at their input positions.
    for (const Ref<WaveButton>& b : waveButtons) sides.push_back(b ? b->Side : 0);
    EventLog::Emit("arrows", Json{{"sides", sides}});
}

void WaveUI::LoadNewWave() {
    LoadData(mWave);
    isRunning = true;
    AppearEffect();
    ShowSequence();
}

void WaveUI::Run() {
    isRunning = true;
    AppearEffect();
    ShowSequence();
}

void WaveUI::Hide() {
    transform().SetLocalScale(Vector3::zero());
    isRunning = false;
}

void WaveUI::AppearEffect() {
    // Ends a scale animation still running from an earlier row, which would otherwise compete with
    // the new one.
    Tweens::Kill(&transform());
    transform().SetLocalScale(Vector3::zero());
    DOScale(transform(), 1, 0.5f);
}

void WaveUI::Update() {
    if (!isRunning) return;
    const float delta = Time::deltaTime();
    float fill = timeBar ? timeBar->fillAmount : 0;
    fill = std::min(1.f, std::max(0.f, fill + Speed * delta));
    if (timeBar) timeBar->fillAmount = fill;
    SetTimeText();
    PlaceMarker();
    const float clock = Time::time();
    if (clock >= nextUpdate) {
        Log::Info(Number(clock) + ">=" + Number(nextUpdate));
        // Drops fall on whole seconds of the game clock, not on seconds since the row began: at
        // 3.2 the next is due at 4. A long frame costs one drop only.
        nextUpdate = std::floor(clock) + 1;
        time -= 1;
        Log::Info("Time for time bar hit = " + std::to_string(time));
    }
    // At a Speed of 0.25 the timeout comes after about 3.96 seconds.
    if (fill > 0.99f) {
        time = 4;
        Log::Info("Time for time bar hit = 4");
        // A timeout is told by the fight, not by a sound or a marked arrow.
        Fail("timeout");
    }
}

void WaveUI::PlayerInput(int side) {
    if (!isRunning || inputCount >= static_cast<int>(waveButtons.size())) return;
    WaveButton* button = waveButtons[static_cast<size_t>(inputCount)].get();
    const bool last = inputCount + 1 == static_cast<int>(waveButtons.size());
    // Counted before judging, because the events raised below may load a new row and reset
    // inputCount to 0; counting afterwards would skip that row's first arrow.
    inputCount += 1;
    if (button && side == button->Side) {
        button->SetType(WaveButtonType::Correct);
        if (last)
            Complete();
        else
            IfAlive(&SoundManager::PlayPlayerWaveAttackCorrect);
    } else {
        // The arrow is marked before Fail, whose handlers may replace the row and destroy this
        // button. A null button counts as a wrong entry.
        if (button) button->SetType(WaveButtonType::Fail);
        Fail("fail");
        IfAlive(&SoundManager::PlayPlayerWaveAttackFail);
    }
}

void WaveUI::Fail(const char* result) {
    isRunning = false;
    EventLog::Emit("sequence", Json{{"result", result}, {"fill", timeBar ? timeBar->fillAmount : 0.f}});
    OnInputFail.Raise();
}

void WaveUI::Complete() {
    isRunning = false;
    // Copied before the event, since a handler that loads a new row sets the bar back to 0 and the
    // timing below would be judged on that.
    const float fill = timeBar ? timeBar->fillAmount : 0;
    EventLog::Emit("sequence", Json{{"result", "complete"}, {"fill", fill}});
    // The fight reacts first; the judgement of the timing follows.
    OnInputComplete.Raise();
    // With the default values a fill of 0.78 is 0.02 off and perfect; 0.7 is 0.1 off, so it resets
    // the streak but still earns the sound for a quick finish.
    if (std::fabs(fill - perfectValue) < perfectDelta) {
        Log::Info("Perfect");
        IfAlive(&PerfectController::Show);
    } else if (PerfectController::Instance) {
        PerfectController::Instance->Reset();
    }
    if (fill < 0.75f && SoundManager::Instance) SoundManager::Instance->PlayWaveGoodSound(Random::Range(1, 4));
}
