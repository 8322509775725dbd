#pragma once
#include <string>

#include "platform/object/behaviour.h"
#include "platform/object/object.h"

class Text;

// A label with a wave number after its caption: the current run's wave (GameInfo.EndlessWave) or
// the best wave ever reached (the stored "WaveEndless"), kept up to date as the run goes on.
class EndlessWaveLabel : public Behaviour {
public:
    enum class Shows { RunWave, BestWave };

    Ref<Text> label;
    Shows shows = Shows::BestWave;
    std::string caption = "BEST ";

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Show(int wave);
    void EndlessWave_OnChanged(int wave) { Show(wave); }
    int shown_ = -1;  // the number on the label; -1 before the first write
};
