#include "store/high_scores.h"

std::array<HighScoreList, 3> HighScoreLists;
ScoreRecord SettingsRecord;

void LoadHighScoreFile() {}
void SaveHighScoreFile() {}
void ClearHighScoreList() {}
void PackScoreRecord(const ScoreRecord&, uint8_t[ScoreRecordBytes]) {}
ScoreRecord UnpackScoreRecord(const uint8_t[ScoreRecordBytes]) { return {}; }
