#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/headless/bench.h"
#include "platform/mouse_driver.h"
#include "platform/raster.h"
#include "rules/game_state.h"
#include "tests/screen_reading.h"
#include "tests/screen_test.h"
#include "ui/buttons.h"
#include "ui/dialogs.h"
#include "ui/mouse.h"
#include "ui/tones.h"

namespace {

using namespace screen_reading;

class DialogTest : public ScreenTest {
 protected:
  // As after the start-up, over a busy picture.
  void SetUp() override {
    ScreenTest::SetUp();
    PaintTestPattern();
  }
  static void ExpectCursorFree() { ExpectCursorHeldIn(0, 0, 639, 479); }
};

TEST_F(DialogTest, SaveAndRestoreMoveTheRectangleInTheImageFormat) {
  SaveArea(10, 20, 29, 24, true);
  ASSERT_NE(SaveBuffer, nullptr);
  EXPECT_EQ(SaveSize, ImageSize(10, 20, 29, 24));
  // The header words: width - 1 and height - 1.
  EXPECT_EQ(SaveBuffer[0] | SaveBuffer[1] << 8, 19);
  EXPECT_EQ(SaveBuffer[2] | SaveBuffer[3] << 8, 4);
  auto before = Snapshot();
  RestoreArea(300, 200, true);
  EXPECT_EQ(SaveBuffer, nullptr);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 20; ++x)
      ASSERT_EQ(GetPixel(300 + x, 200 + y), before[static_cast<size_t>((20 + y) * ScreenWidth + 10 + x)]);
}

TEST_F(DialogTest, ARectangleTooBigForTheBufferIsNotSaved) {
  // The whole screen needs more than the 16-bit size can hold.
  ASSERT_GT(ImageSize(0, 0, 639, 479), 0xFFFFu);
  SaveArea(0, 0, 639, 479, true);
  EXPECT_EQ(SaveBuffer, nullptr);
  auto before = Snapshot();
  RestoreArea(0, 0, true);
  EXPECT_TRUE(ScreenIs(before));
}

TEST_F(DialogTest, MessageBoxWithButtonWaitsForItsClickAndRestoresTheScreen) {
  auto before = Snapshot();
  // "OK" is 16 pixels wide, so the button is 46 wide, centred in the box.
  bench::ClickAt(1000, 320, 282);
  EXPECT_TRUE(MessageBox(DialogBox, "eins", "zwei", "drei", true, 5000, "OK"));
  EXPECT_GE(bench::Now(), 1050u);
  EXPECT_LT(bench::Now(), 1100u);  // the delay is ignored when there is a button
  EXPECT_TRUE(ScreenIs(before));
  EXPECT_EQ(SaveBuffer, nullptr);
  EXPECT_EQ(FaceColor, 7);
  ExpectCursorFree();
}

TEST_F(DialogTest, MessageBoxWhileWaitingShowsItsBoxAndHoldsTheCursor) {
  FaceColor = 12;
  RunUntilStopped([] { MessageBox(DialogBox, "Das ist", Cp437("ungültig"), "!", true, 0, "Weiter"); },
                  500);
  // The cursor was put on (x1 + 60, y1 + 100) and is held inside the box.
  EXPECT_EQ(MouseGetX(), 210);
  EXPECT_EQ(MouseGetY(), 280);
  ExpectCursorHeldIn(150, 180, 490, 300);

  EXPECT_TRUE(BevelShown(true, 150, 180, 490, 300));
  EXPECT_TRUE(AreaIs(152, 182, 488, 187, 4));  // red above the first strip
  EXPECT_TRUE(SunkenPanel(160, 188, 480, 208, 7, "Das ist"));
  EXPECT_TRUE(SunkenPanel(160, 216, 480, 236, 7, Cp437("ungültig")));
  EXPECT_TRUE(SunkenPanel(160, 244, 480, 264, 7, "!"));
  // "Weiter" is 48 pixels wide: the button 78 wide from x = 150 + (340 - 78) / 2.
  EXPECT_TRUE(RaisedButton(281, 272, 359, 292, 7, "Weiter"));
  EXPECT_EQ(FaceColor, 7);
  EXPECT_TRUE(SavePicture("message_box.png"));
}

TEST_F(DialogTest, TimedMessageBoxStaysForItsDelayAndTakesNoInput) {
  auto before = Snapshot();
  SoundOn = false;
  bench::ClickAt(500, 320, 282);  // where a button would be
  bench::PointerAt(600, 5, 5, 0);
  EXPECT_TRUE(MessageBox(DialogBox, "Datei", "nicht", "gefunden", true, 2000, ""));
  EXPECT_EQ(bench::Now(), 2000u);
  EXPECT_TRUE(ScreenIs(before));
  // The cursor was never held in the box.
  EXPECT_EQ(MouseGetX(), 5);
  EXPECT_EQ(MouseGetY(), 5);
  EXPECT_TRUE(bench::ToneLog().empty());
}

TEST_F(DialogTest, MessageBoxPlaysTheMessageSignalFirst) {
  MessageBox(DialogBox, "a", "b", "c", true, 1000, "");
  const auto& log = bench::ToneLog();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].frequency, 3500);
  EXPECT_EQ(log[0].start, 0u);
  EXPECT_EQ(log[2].frequency, 4000);
  EXPECT_EQ(bench::Now(), 150u + 1000u);
}

TEST_F(DialogTest, MessageBoxWithoutSaveUnderStaysOnTheScreen) {
  SoundOn = false;
  MessageBox(190, 180, 440, 305, "eins", "zwei", "drei", false, 100, "");
  EXPECT_TRUE(BevelShown(true, 190, 180, 440, 305));
  EXPECT_TRUE(SunkenPanel(200, 244, 430, 264, 7, "drei"));
  EXPECT_TRUE(AreaIs(192, 266, 438, 302, 4));  // no button below the lines
  EXPECT_EQ(SaveBuffer, nullptr);
}

TEST_F(DialogTest, MessageBoxCutsItsLinesAt80) {
  std::string longLine(90, 'x');
  longLine.replace(80, 10, "0123456789");
  RunUntilStopped([&] { MessageBox(0, 180, 639, 300, longLine, "", "", false, 0, "OK"); }, 500);
  EXPECT_TRUE(TextAt(319, 199, std::string(80, 'x'), 0));
}

TEST_F(DialogTest, ConfirmAnswersWithTheButtonClicked) {
  struct Case { int x, y; bool answer; } cases[] = {{250, 265, true}, {390, 265, false}, {300, 280, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    SetUp();
    FaceColor = 4;
    ShowButton(ConfirmButton::Yes, 10, 10, 50, 30, "alt");  // a screen's own button under the id
    auto before = Snapshot();
    bench::ClickAt(300, c.x, c.y);
    EXPECT_EQ(Confirm(DialogBox, "Zeile neu?"), c.answer);
    EXPECT_GE(bench::Now(), 350u);
    EXPECT_TRUE(ScreenIs(before));
    EXPECT_EQ(FaceColor, 7);
    ExpectCursorFree();
    const ButtonEntry& ja = ButtonTable[ConfirmButton::Yes];
    const ButtonEntry& nein = ButtonTable[ConfirmButton::No];
    EXPECT_TRUE(ja.X1 == 200 && ja.Y1 == 250 && ja.X2 == 300 && ja.Y2 == 280);
    EXPECT_EQ(ja.Caption.view(), "Ja");
    EXPECT_TRUE(nein.X1 == 340 && nein.Y1 == 250 && nein.X2 == 440 && nein.Y2 == 280);
    EXPECT_EQ(nein.Caption.view(), "Nein");
  }
}

TEST_F(DialogTest, ConfirmWhileWaitingShowsItsBoxAndHoldsTheCursorWhereItWas) {
  bench::PointerAt(0, 400, 200, 0);
  RunUntilStopped([] { Confirm(DialogBox, Cp437("Diese HighScore-Liste löschen?")); }, 500);
  EXPECT_EQ(MouseGetX(), 400);  // not moved
  EXPECT_EQ(MouseGetY(), 200);
  ExpectCursorHeldIn(150, 180, 490, 300);
  EXPECT_TRUE(BevelShown(true, 150, 180, 490, 300));
  EXPECT_TRUE(SunkenPanel(170, 190, 470, 210, 15, Cp437("Bitte bestätigen")));
  EXPECT_TRUE(SunkenPanel(160, 220, 480, 240, 7, Cp437("Diese HighScore-Liste löschen?")));
  EXPECT_TRUE(RaisedButton(200, 250, 300, 280, 7, "Ja"));
  EXPECT_TRUE(RaisedButton(340, 250, 440, 280, 7, "Nein"));
  const auto& log = bench::ToneLog();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log[0].frequency, 3500);
  EXPECT_TRUE(SavePicture("confirm.png"));
}

// The window closed while a dialog waits: the dialog ends with the answer
// that changes nothing (the name entry with what was typed), and the screen
// is put back.
TEST_F(DialogTest, AClosedWindowEndsEveryWaitingDialog) {
  auto before = Snapshot();
  bench::RequestQuit();
  EXPECT_TRUE(MessageBox(DialogBox, "a", "b", "c", true, 0, "OK"));
  EXPECT_FALSE(Confirm(DialogBox, "Ende?"));
  EXPECT_TRUE(ScreenIs(before));
  ShowButton(0, 270, 280, 370, 300, "OK");
  EXPECT_EQ(TextEntry("Hans", 162, 248, 478, 268, 20, 15, 7, 0).str(), "Hans");
  EXPECT_LT(bench::Now(), 1000u);
  ExpectCursorFree();
}

// --- TextEntry -------------------------------------------------------------

std::string Ext(uint8_t code) { return std::string(1, '\0') + static_cast<char>(code); }
const std::string Home = Ext(71), End = Ext(79), CtrlEnd = Ext(117), Left = Ext(75), Right = Ext(77),
                  Ins = Ext(82), Del = Ext(83), F1 = Ext(59);

class TextEntryTest : public DialogTest {
 protected:
  // The name entry's layout: the "OK" button under id 0, then the field.
  void SetUp() override {
    DialogTest::SetUp();
    ShowButton(0, 270, 280, 370, 300, "OK");
  }
  // Feeds the keys one by one (0 and a code as an extended key).
  static void Type(uint64_t at, const std::string& keys) {
    for (size_t i = 0; i < keys.size(); ++i) {
      if (keys[i] == '\0') {
        bench::ExtendedKeyAt(at, static_cast<uint8_t>(keys[++i]));
      } else {
        bench::KeysAt(at, keys.substr(i, 1));
      }
    }
  }
  static Text255 Enter(const std::string& initial, uint8_t maxLength) {
    return TextEntry(initial, 162, 248, 478, 268, maxLength, 15, 7, 0);
  }
};

TEST_F(TextEntryTest, KeysEditTheText) {
  struct Case { const char* what; std::string initial; uint8_t maxLength; std::string keys; std::string result; };
  const std::vector<Case> cases = {
      {"typing overwrites from the start", "Hans", 20, "B\r", "Bans"},
      {"Ins, then typing inserts", "Hans", 20, Ins + "B\r", "BHans"},
      {"Ins twice overwrites again", "Hans", 20, Ins + Ins + "B\r", "Bans"},
      {"typing past the end appends", "Hans", 20, End + "i\r", "Hansi"},
      {"overwriting stops at maxLength", "Hans", 4, End + "XY\r", "Hans"},
      {"inserting stops at maxLength", "Hans", 5, Ins + "XYZ\r", "XHans"},
      {"a longer default is not cut", "Maximilian", 4, "\r", "Maximilian"},
      {"  but typing keeps to maxLength", "Maximilian", 4, "ABCDE\r", "ABCDmilian"},
      {"Ctrl+End empties", "Hans", 20, CtrlEnd + "\r", ""},
      {"Ctrl+End, then a new name", "Hans", 20, CtrlEnd + "Otto\r", "Otto"},
      {"Backspace at the start does nothing", "Hans", 20, "\b\r", "Hans"},
      {"Backspace deletes before the cursor", "Hans", 20, Right + Right + "\b\r", "Hns"},
      {"Backspace at the end", "Hans", 20, End + "\b\b\r", "Ha"},
      {"Del deletes at the cursor", "Hans", 20, Del + "\r", "ans"},
      {"Del behind the end does nothing", "Hans", 20, End + Del + "\r", "Hans"},
      {"Left at the start does nothing", "Hans", 20, Left + "X\r", "Xans"},
      {"Right stops behind the last character", "Hans", 20, Right + Right + Right + Right + Right + "X\r",
       "HansX"},
      {"Right then Left", "Hans", 20, Right + Right + Left + "X\r", "HXns"},
      {"Home", "Hans", 20, End + Home + "X\r", "Xans"},
      {"insert in the middle", "Hans", 20, Right + Ins + "e\r", "Heans"},
      {"umlauts are typed as they are", "", 20, Cp437("Jürgen Größ") + "\r", Cp437("Jürgen Größ")},
      {"other keys are ignored", "Hans", 20, "\t\x01" + F1 + "\x1f\r", "Hans"},
      {"Enter at once keeps the default", "Hans", 20, "\r", "Hans"},
      {"an empty default", "", 20, "\r", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Type(10, c.keys);
    Text255 got = Enter(c.initial, c.maxLength);
    EXPECT_EQ(got.str(), c.result);
  }
}

// A face whose keys are on the screen (a phone's) shows them for the entry alone.
TEST_F(TextEntryTest, TheDeviceIsToldWhileTheEntryReadsText) {
  for (const std::string& keys : {std::string("Otto\r"), std::string("\x1b")}) {
    SetUp();
    bool readWhileTyping = true;
    bench::OnPoll([&] { readWhileTyping = readWhileTyping && bench::ReadsText(); });
    Type(10, keys);
    EXPECT_FALSE(bench::ReadsText());
    Enter("Hans", 20);
    bench::OnPoll(nullptr);
    EXPECT_TRUE(readWhileTyping);
    EXPECT_FALSE(bench::ReadsText());
  }
}

TEST_F(TextEntryTest, EscGivesTheCancelMark) {
  for (const std::string& keys : {std::string("\x1b"), CtrlEnd + "\x1b", std::string("Otto\x1b")}) {
    SetUp();
    Type(10, keys);
    Text255 got = Enter("Hans", 20);
    EXPECT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], '\0');
    EXPECT_TRUE(got.view() == CancelMark);
  }
}

TEST_F(TextEntryTest, AClosedWindowKeepsWhatWasTyped) {
  // What was typed before the close is taken in; nothing after it.
  Type(10, CtrlEnd + "Ot");
  bench::KeysAt(60000, "x");
  bench::RequestQuitAt(50);
  EXPECT_EQ(Enter("Hans", 20).str(), "Ot");
  EXPECT_LT(bench::Now(), 1000u);
}

// A default longer than the field puts the cursor far past the screen's edge.
TEST_F(TextEntryTest, ADefaultLongerThanTheFieldIsHarmless) {
  Type(10, End + "\r");
  EXPECT_EQ(Enter(std::string(60, 'W'), 20).str(), std::string(60, 'W'));
  SetUp();
  Type(10, End + Ins + "xyz" + Home + "\r");
  EXPECT_EQ(Enter(std::string(200, 'W'), 20).size(), 200u);
}

TEST_F(TextEntryTest, ClickOnOkActsLikeEnter) {
  Type(10, "Bo");
  bench::ClickAt(200, 320, 290);
  Text255 got = Enter("Hans", 20);
  EXPECT_EQ(got.str(), "Bons");
  EXPECT_GE(bench::Now(), 250u);
}

TEST_F(TextEntryTest, FieldShowsTheTextLeftAlignedAndTheCursorUnderItsCharacter) {
  // The field is laid out for 20 characters: 160 pixels centred in 316.
  const int tx = 162 + (316 - 160) / 2, ty = 248 + 10 + 1;
  Type(10, Right);
  RunUntilStopped([] { Enter("Hans", 20); }, 100);
  EXPECT_TRUE(TextAt(tx, ty, "Hans", 15, true));
  // Overwriting: a thin bar from y2 - 1 to y2 under the second character.
  EXPECT_TRUE(AreaIs(tx + 8, 267, tx + 16, 268, 0));
  EXPECT_EQ(CountColour(162, 248, 478, 268, 0), 9 * 2);

  SetUp();
  Type(10, Ins + End);
  RunUntilStopped([] { Enter("Hans", 20); }, 100);
  // Inserting: a thicker bar, behind the last character.
  EXPECT_TRUE(AreaIs(tx + 32, 265, tx + 40, 268, 0));
  EXPECT_EQ(CountColour(162, 248, 478, 268, 0), 9 * 4);
  EXPECT_TRUE(TextAt(tx, ty, "Hans", 15, true));
  EXPECT_TRUE(SavePicture("text_entry.png"));
}

// A press on "OK" leaves the justification centred (the button's caption is
// drawn again); the field's text still starts at its left edge afterwards,
// whether the press was dragged off and the entry goes on, or it ended it.
TEST_F(TextEntryTest, APressOnOkLeavesTheTextLeftAligned) {
  const int tx = 162 + 78, ty = 259;
  bench::PointerAt(100, 320, 290, 1);  // pressed on "OK"
  bench::PointerAt(150, 320, 350, 1);  // dragged off
  bench::PointerAt(200, 320, 350, 0);  // released beside it: no click
  bench::KeysAt(300, "B");
  RunUntilStopped([] { Enter("Hans", 20); }, 500);
  EXPECT_TRUE(TextAt(tx, ty, "Bans", 15, true));

  SetUp();
  bench::ClickAt(100, 320, 290);
  EXPECT_EQ(Enter("Hans", 20).str(), "Hans");
  EXPECT_TRUE(TextAt(tx, ty, "Hans", 15, true));
}

TEST_F(TextEntryTest, LeavesTextCentredAndTheFieldRedrawn) {
  Type(10, "Otto\r");
  Enter("Hans", 20);
  EXPECT_TRUE(TextAt(162 + 78, 259, "Otto", 15, true));
  WriteText(320, 100, "Mitte", 14);
  EXPECT_TRUE(TextAt(320, 100, "Mitte", 14));
}

}  // namespace
