// Using the window without a mouse and without telling colours apart: the
// candidate popup from the keyboard, a mnemonic on every menu command, the
// high-contrast palette as drawn, and a buffer as dense as the screen.
#include "gui_harness.h"

#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <map>
#include <string>

namespace {

class KeyboardTest : public WindowTest {
protected:
    KeyboardTest() {
        // A popup that stays open past its answer is closed, so that a lost
        // answer fails the test instead of hanging it.
        escape.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            if (!popup_opened) return;
            ADD_FAILURE() << "the popup was still open: closed with Escape";
            wxUIActionSimulator().Char(WXK_ESCAPE);
        });
    }

    // Presses key on the real keyboard with the window focused, the way a
    // user would, so that GTK delivers it and the popup gets its grab.
    void PressForPopup(int key, int modifiers, int downs) {
        AnswerNextPopup(downs);
        window->Raise();
        window->SetFocus();
        ASSERT_TRUE(PumpUntil([this] { return window->HasFocus(); })) << "the window never took the focus";
        escape.StartOnce(5000);
        wxUIActionSimulator().Char(key, modifiers);
    }

    void TearDown() override {
        escape.Stop();
        WindowTest::TearDown();
    }

    wxTimer escape;
};

}  // namespace

// ---------------------------------------------------------------- the popup from the keyboard

TEST_F(KeyboardTest, MenuKeyAndShiftF10OpenTheCursorCellsPopup) {
    struct press {
        const char* what;
        int key;
        int modifiers;
    };
    for (const press& p : {press{"Menu", WXK_MENU, wxMOD_NONE}, press{"Shift+F10", WXK_F10, wxMOD_SHIFT}}) {
        SCOPED_TRACE(p.what);
        Command(wxID_NEW);
        if (!probe->analyse) Command(ID_ANALYSE);
        probe->selected_cell = 0;
        Keys("235678");  // cells 6..8: {1, 4, 9}
        probe->selected_cell = 7;
        window->DrawNow();
        ASSERT_EQ('C', probe->board.GetCell(7));
        PressForPopup(p.key, p.modifiers, 2);
        ASSERT_TRUE(PumpUntil([this] { return probe->board.GetCell(7) != 'C'; }))
            << "the popup never delivered a choice";
        escape.Stop();
        EXPECT_TRUE(popup_opened);
        EXPECT_EQ('4', probe->board.GetCell(7)) << "the second of the cursor cell's {1, 4, 9}";
        EXPECT_EQ(8, probe->selected_cell);
    }
}
