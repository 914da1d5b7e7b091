/*
 * Passes the reports of a game's start and end to one process-wide sink, which writes them to the
 * log unless another has been installed.
 */
#include "game/Services/GameReports.h"

#include "engine/Log.h"

#include <fmt/format.h>

namespace Corvane::Tessaroid::Services {
namespace {

class LogSink final : public IGameReportSink {
public:
    void GameStarted(int levelNumber) override { Engine::Debug::Log(fmt::format("[Reports]: game started, level {0}", levelNumber)); }
    void GameEnded(int levelNumber, bool levelComplete, int score) override {
        Engine::Debug::Log(fmt::format("[Reports]: game ended, level {0}, won {1}, score {2}", levelNumber, levelComplete, score));
    }
};

LogSink g_logSink;
// Never null, since SetSink puts the log sink in place of null; the report calls rely on this and
// do not check.
IGameReportSink* g_sink = &g_logSink;

} // namespace

void GameReports::ReportGameStart(int levelNumber) { g_sink->GameStarted(levelNumber); }
void GameReports::ReportGameEnd(int levelNumber, bool levelComplete, int score) { g_sink->GameEnded(levelNumber, levelComplete, score); }
// The sink is not owned, so its owner must restore the log sink before destroying it.
void GameReports::SetSink(IGameReportSink* sink) { g_sink = sink ? sink : &g_logSink; }

} // namespace Corvane::Tessaroid::Services
