#pragma once
#include <vector>

#include "platform/object/behaviour.h"
#include "platform/object/object.h"

class Text;

// The score server's leaderboards on screen: one of the four boards at a time (its tab buttons
// switch), the top ten at the left and this player's rank with the lines around it at the right,
// or "Offline" with the number of runs waiting when the server does not answer. It asks for the
// boards when it opens and lives on its own canvas until closed.
class ScoreBoardPanel : public Behaviour {
public:
    static inline Ref<ScoreBoardPanel> Instance;
    static constexpr const char* TemplatePath = "Panels/ScoreBoard";
    static constexpr int TopLines = 10;
    static constexpr int AroundLines = 5;

    void ShowBoard(int index);  // 0 to 3, in the order of ServicePlug's boards
    void Close();
    void Refresh();

    std::vector<Text*> topTexts;     // TopLines of them
    std::vector<Text*> aroundTexts;  // AroundLines of them
    Text* boardTitle = nullptr;
    Text* status = nullptr;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    int board_ = 0;
};
