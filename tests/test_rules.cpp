// The game's rules as plain calls: setting, striking and renewing in the
// scheme, the hints' answers and prices, the drain, the percent and the
// verdict. No screen is drawn; each test reads the game state it leaves.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless/bench.h"
#include "rules/game_state.h"
#include "rules/hints.h"
#include "rules/points.h"
#include "rules/scheme.h"

namespace {

// A running task as cells (the rules do not check its sums): the grid's
// texts hide the digits, symbol k standing for digit SymbolDigits[k]. Digit
// 0 stands in no number, so its symbol 1 is outside the task.
class RulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bench::Reset();
    SymbolDigits = "3018947256";
    UnusedDigits = "0";
    const char* texts[10] = {"    ", " 123", " 456", " 579", " 987", " 654", " 333", " 864", " 812", " 246"};
    for (int i = 0; i < 10; ++i) GridText[static_cast<size_t>(i)] = texts[i];
    Assignment = "..........";
    for (auto& row : SchemeRow) row = "0123456789";
    GameState = Running;
    Points = 5000;
    Seconds = 0;
    TickCost = 20;
    ScoringActive = true;
  }
  // The true digit of symbol k.
  static uint8_t DigitOf(uint8_t k) { return static_cast<uint8_t>(SymbolDigits[k] - '0'); }
  // Sets a digit and any last set it names, as the scheme's view does.
  static void SetWithLast(uint8_t s, uint8_t d) {
    const DigitSet set = SetDigitRule(s, d);
    if (set.LastFollows) SetWithLast(set.LastSymbol, set.LastDigit);
  }
};

TEST_F(RulesTest, ASetStrikesTheRowFirstThenTheDigitInTheOtherRows) {
  SchemeRow[2][7] = '.';  // the player struck 7 in row 2 before
  SchemeRow[5][4] = '.';  // and 4 in row 5
  const DigitSet set = SetDigitRule(2, 4);
  std::vector<std::pair<int, int>> struck;
  for (uint8_t i = 0; i < set.StruckCount; ++i) struck.emplace_back(set.Struck[i].Row, set.Struck[i].Column);
  const std::vector<std::pair<int, int>> expected = {{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 5}, {2, 6}, {2, 8},
                                                     {2, 9}, {0, 4}, {1, 4}, {3, 4}, {4, 4}, {6, 4}, {7, 4},
                                                     {8, 4}, {9, 4}};
  EXPECT_EQ(struck, expected);
  EXPECT_EQ(SchemeRow[2].str(), "....4.....");
  for (int k : {0, 1, 3, 4, 5, 6, 7, 8, 9}) EXPECT_EQ(SchemeRow[static_cast<size_t>(k)][4], '.') << k;
  EXPECT_EQ(Assignment.str(), "..4.......");
  EXPECT_FALSE(set.LastFollows);
  EXPECT_EQ(GameState, Running);
}

TEST_F(RulesTest, TheDigitSetIsWrittenIntoTheTaskRightOrWrong) {
  SetDigitRule(0, 5);  // symbol 0 stands for 3: a wrong digit
  EXPECT_EQ(GridText[1].str(), " 12F");
  EXPECT_EQ(GridText[6].str(), " FFF");
  EXPECT_EQ(GridText[2].str(), " 456");
}

TEST_F(RulesTest, TheTaskIsAllSetOnceItsSymbolsHaveDigitsAndNineNameTheTenth) {
  // Every symbol of the task but one gets its digit: symbol 1 (digit 0)
  // stands in no number, so the task is complete without it.
  for (uint8_t k : {uint8_t{0}, uint8_t{2}, uint8_t{3}, uint8_t{4}, uint8_t{5}, uint8_t{6}, uint8_t{7}, uint8_t{8}}) {
    EXPECT_EQ(GameState, Running) << int(k);
    SetDigitRule(k, DigitOf(k));
  }
  const DigitSet set = SetDigitRule(9, DigitOf(9));
  EXPECT_EQ(GameState, AllSet);
  // Nine digits given: the last symbol is to get the last digit, unchecked.
  EXPECT_TRUE(set.LastFollows);
  EXPECT_EQ(set.LastSymbol, 1);
  EXPECT_EQ(set.LastDigit, 0);
}

TEST_F(RulesTest, NineDigitsNameTheTenthEvenWhenWrong) {
  for (uint8_t k = 0; k < 8; ++k) SetDigitRule(k, DigitOf(k));
  const DigitSet set = SetDigitRule(8, DigitOf(9));  // symbol 8 takes symbol 9's digit
  EXPECT_TRUE(set.LastFollows);
  EXPECT_EQ(set.LastSymbol, 9);
  EXPECT_EQ(set.LastDigit, DigitOf(8));
  EXPECT_EQ(GameState, AllSet);
}

TEST_F(RulesTest, AStrikeWithAutoSetNamesTheLastDigitLeft) {
  for (uint8_t d = 0; d < 9; ++d) {
    if (d == 6) continue;
    EXPECT_FALSE(StrikeDigitRule(3, d, true).SetsLast) << int(d);
  }
  const DigitStruck last = StrikeDigitRule(3, 9, true);
  EXPECT_TRUE(last.SetsLast);
  EXPECT_EQ(last.LastDigit, 6);
  EXPECT_EQ(SchemeRow[3].str(), "......6...");
  // Without autoSet the strike alone.
  for (uint8_t d = 0; d < 9; ++d) StrikeDigitRule(4, d, false);
  EXPECT_FALSE(StrikeDigitRule(4, 9, false).SetsLast);
}

TEST_F(RulesTest, ACellIsOpenToSetAndStrikeWhileItsRowHasNoDigitAndItsDigitStands) {
  SetDigitRule(0, 3);
  StrikeDigitRule(5, 7, false);
  struct Case {
    SchemeCell cell;
    bool open;
  } cases[] = {
      {{5, 6}, true},  {{5, 7}, false}, {{0, 3}, false}, {{0, 4}, false},
      {{6, 3}, false}, {{6, 4}, true},  {{5, SymbolColumn}, false}, {{99, 99}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DigitCellOpen(c.cell), c.open) << int(c.cell.Row) << "," << int(c.cell.Column);
}

TEST_F(RulesTest, ARenewalFreesTheDigitAndCostsItsPriceBelowZeroToo) {
  SetDigitRule(0, 5);          // wrong: symbol 0 stands for 3
  StrikeDigitRule(7, 5, false);  // struck in row 7 by the player before
  Points = 200;
  RenewRowRule(0);
  EXPECT_EQ(Assignment[0], '.');
  EXPECT_EQ(GridText[6].str(), " 333");  // the symbol stands again where 5 stood
  for (int k = 1; k <= 9; ++k) EXPECT_EQ(SchemeRow[static_cast<size_t>(k)][5], '5') << k;
  EXPECT_EQ(SchemeRow[0].str(), "0123456789");
  // Kept: the price needs no points; the drain puts the rest back to 0.
  EXPECT_EQ(Points, 200 - RenewalPrice);
}

TEST_F(RulesTest, ARenewedRowLeavesOutTheDigitsOtherSymbolsHold) {
  SetDigitRule(1, 0);
  SetDigitRule(2, 1);
  RenewRowRule(5);
  EXPECT_EQ(SchemeRow[5].str(), "..23456789");
}

TEST_F(RulesTest, EachHintNamesItsPairAndItsPrice) {
  struct Case {
    const char* what;
    HintKind kind;
    uint8_t choice, digit;
    HintAnswer answer;
  } cases[] = {
      {"the symbol of digit 4", HintKind::RevealDigit, 4, 99, {HintKind::RevealDigit, 5, 4, true, 1000}},
      {"the digit of symbol 2", HintKind::RevealSymbol, 2, 99, {HintKind::RevealSymbol, 2, 1, true, 1000}},
      {"a right guess", HintKind::CheckGuess, 5, 4, {HintKind::CheckGuess, 5, 4, true, 200}},
      {"a wrong guess", HintKind::CheckGuess, 5, 3, {HintKind::CheckGuess, 5, 3, false, 200}},
  };
  for (const auto& c : cases) {
    const HintAnswer a = AnswerHint(c.kind, c.choice, c.digit);
    EXPECT_EQ(a.Symbol, c.answer.Symbol) << c.what;
    EXPECT_EQ(a.Digit, c.answer.Digit) << c.what;
    EXPECT_EQ(a.Right, c.answer.Right) << c.what;
    EXPECT_EQ(a.Price, c.answer.Price) << c.what;
  }
}

TEST_F(RulesTest, AHintIsPaidWhateverTheSchemeAllows) {
  const HintAnswer digit4 = AnswerHint(HintKind::RevealDigit, 4, 99);  // symbol 5
  EXPECT_EQ(PayForHint(digit4), HintOutcome::SetPair);
  EXPECT_EQ(Points, 4000);
  // Kept: a hint on a symbol that has its digit costs its price all the same.
  SetDigitRule(5, 4);
  EXPECT_EQ(PayForHint(digit4), HintOutcome::AlreadyAssigned);
  EXPECT_EQ(Points, 3000);
  // The digit struck in the symbol's row.
  StrikeDigitRule(2, 1, false);
  EXPECT_EQ(PayForHint(AnswerHint(HintKind::RevealSymbol, 2, 99)), HintOutcome::AlreadyAssigned);
  EXPECT_EQ(PayForHint(AnswerHint(HintKind::CheckGuess, 5, 3)), HintOutcome::Nothing);
  EXPECT_EQ(Points, 1800);
}

TEST_F(RulesTest, TheDrainTakesTheTickCostAndAChanceAndStopsAtZero) {
  bench::QueueDraws({0, 1, 2, 2});
  DrainPoints();
  DrainPoints();
  DrainPoints();
  EXPECT_EQ(Points, 5000 - 3 * 20 - 0 - 1 - 2);
  Points = 15;
  DrainPoints();
  EXPECT_EQ(Points, 0);
}

TEST_F(RulesTest, ThePointsBarIsDueEveryFifthTickOrWhenForcedWhileScoringCounts) {
  struct Case {
    int16_t seconds;
    bool scoring, force, due;
  } cases[] = {
      {10, true, false, true}, {12, true, false, false}, {12, true, true, true},
      {10, false, true, false}, {0, true, false, true},
  };
  for (const auto& c : cases) {
    Seconds = c.seconds;
    ScoringActive = c.scoring;
    EXPECT_EQ(PointsBarDue(c.force), c.due) << c.seconds << c.scoring << c.force;
  }
}

TEST_F(RulesTest, TheClockAddsTwoSecondsUpToItsLimit) {
  AddTickSeconds();
  EXPECT_EQ(Seconds, 2);
  Seconds = MaxSeconds;
  AddTickSeconds();
  EXPECT_EQ(Seconds, MaxSeconds);
}

TEST_F(RulesTest, ThePercentCountsTheCellsThatShowADigit) {
  EXPECT_EQ(PercentSolved(), 0);
  SetDigitRule(5, DigitOf(5));  // digit 4: four cells of 27
  EXPECT_EQ(PercentSolved(), 4 * 100 / 27);
  GameState = SolutionShown;
  EXPECT_EQ(PercentSolved(), 100);
  GameState = NoTask;
  EXPECT_EQ(PercentSolved(), 0);
}

TEST_F(RulesTest, TheVerdictGivesUnusedSymbolsTheirDigitsAndSetsThePoints) {
  for (uint8_t k = 0; k <= 9; ++k)
    if (k != 1) SetDigitRule(k, DigitOf(k));
  Points = -40;
  EXPECT_TRUE(JudgeAssignment());
  EXPECT_EQ(Assignment, SymbolDigits);
  EXPECT_EQ(GameState, Solved);
  EXPECT_EQ(Points, 0);

  SetUp();
  for (uint8_t k = 0; k < 8; ++k) SetDigitRule(k, DigitOf(k));
  SetWithLast(8, DigitOf(9));
  EXPECT_FALSE(JudgeAssignment());
  EXPECT_EQ(GameState, Failed);
  EXPECT_EQ(Points, 0);
}

}  // namespace
