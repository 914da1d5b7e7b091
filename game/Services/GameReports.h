#pragma once
#include <string>

namespace Corvane::Tessaroid::Services {

// Receives the reports of each game's start and end that the publisher's services would get.
class IGameReportSink {
public:
    virtual ~IGameReportSink() = default;
    virtual void GameStarted(int levelNumber) = 0;
    virtual void GameEnded(int levelNumber, bool levelComplete, int score) = 0;
};

// The reporting point of the game. Nothing is sent anywhere: the default sink writes each report to
// the log; tests and tools may install their own sink.
class GameReports {
public:
    static void ReportGameStart(int levelNumber);
    static void ReportGameEnd(int levelNumber, bool levelComplete, int score);
    // Borrowed; null restores the log sink.
    static void SetSink(IGameReportSink* sink);
};

} // namespace Corvane::Tessaroid::Services
