/*
 * Fills the panel's text fields from what ScoreClient last stored about the chosen board. Start
 * draws at once, then asks for the boards; the client's callback runs Refresh after each answer,
 * so the panel fills board by board. ShowBoard only switches the index and redraws, without a new
 * request.
 */
#include "services/score_board_panel.h"

#include <memory>
#include <string>

#include "platform/base/event_log.h"
#include "platform/object/game_object.h"
#include "platform/ui/text.h"
#include "services/score_client.h"
#include "services/service_plug.h"

namespace {
const char* const BoardNames[] = {ServicePlug::LEADERBOARD_TOTAL_ENEMIES, ServicePlug::LEADERBOARD_BEST_WAVES_ENDLESS,
                                  ServicePlug::LEADERBOARD_TOTAL_COINS, ServicePlug::LEADERBOARD_DOUBLE_COINS};
// Short enough for the tab keys and the title line.
const char* const BoardTitles[] = {"Enemies", "Best wave", "Coins", "Wins"};

std::string LineText(const ScoreLine& l) {
    std::string name = l.name.size() > 16 ? l.name.substr(0, 16) : l.name;
    return "#" + std::to_string(l.rank) + "  " + name + "  " + std::to_string(l.value);
}
}  // namespace

void ScoreBoardPanel::Awake() {
    if (Instance && Instance.get() != this) Instance->Close();
    Instance = this;
}

void ScoreBoardPanel::Start() {
    Refresh();
    // The client keeps this callback after Start returns, so it tests the Ref before touching the
    // panel.
    Ref<ScoreBoardPanel> self = this;
    ScoreClient::Get().FetchBoards([self] {
        if (self) self->Refresh();
    });
}

void ScoreBoardPanel::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void ScoreBoardPanel::ShowBoard(int index) {
    if (index < 0 || index > 3) return;
    board_ = index;
    Refresh();
}

void ScoreBoardPanel::Close() {
    if (!gameObject() || gameObject()->IsDestroying()) return;
    EventLog::Emit("scores", Json{{"what", "closed"}});
    Destroy(gameObject());
}

void ScoreBoardPanel::Refresh() {
    const ScoreClient& client = ScoreClient::Get();
    const ScoreBoardView& view = client.Board(BoardNames[board_]);
    if (boardTitle) boardTitle->text = BoardTitles[board_];
    // Lines past the end of the answer are cleared, so a shorter board leaves no text from the one
    // shown before.
    for (size_t i = 0; i < topTexts.size(); ++i) topTexts[i]->text = i < view.top.size() ? LineText(view.top[i]) : "";
    for (size_t i = 0; i < aroundTexts.size(); ++i)
        aroundTexts[i]->text = i < view.around.size() ? LineText(view.around[i]) : "";
    if (!status) return;
    const std::string waiting = client.queued() > 0 ? " · " + std::to_string(client.queued()) + " queued" : "";
    // A board that has been answered keeps showing its rank while the client is offline; with two
    // runs waiting it reads "You: #7 · 2 queued".
    if (client.offline() && !view.answered)
        status->text = "Offline" + waiting;
    else if (!view.answered)
        status->text = "Loading…";
    else if (view.own)
        status->text = "You: #" + std::to_string(view.own->rank) + waiting;
    else
        status->text = "Not ranked yet" + waiting;
}
