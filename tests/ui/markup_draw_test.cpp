// Tests of DrawMarkupText and MeasureMarkupText on a memory device context: pixel-for-pixel
// against the same segments drawn by hand, widths, and the context left as it was found.
#include "ui/markup_text.h"

#include "platform/gdi.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Draws marked-up text with the tested functions on one memory bitmap and the expected runs by
// hand on a second, then compares the two pixel by pixel. The fixture prepares both contexts
// alike: index 0 takes the tested drawing, index 1 the reference. The expected runs come from
// ParseMarkupText, so the comparison checks fonts, offsets and pen movement, not the parsing.
// Drawing adds to what a bitmap already holds, so Clear has to run before each further text in the
// same test.
constexpr int kWidth = 200;
constexpr int kHeight = 60;

// A white memory bitmap with a 16-unit "Arial" font selected.
class MarkupCanvas : public testing::Test {
protected:
    void SetUp() override {
        screen_ = GetDC(nullptr);
        ASSERT_NE(screen_, nullptr);
        for (int i = 0; i < 2; ++i) {
            dc_[i] = CreateCompatibleDC(screen_);
            // The bitmap is made from the screen context because a new memory context holds a
            // monochrome bitmap, and a bitmap compatible with that would have no colours.
            bitmap_[i] = CreateCompatibleBitmap(screen_, kWidth, kHeight);
            ASSERT_NE(dc_[i], nullptr);
            ASSERT_NE(bitmap_[i], nullptr);
            oldBitmap_[i] = SelectObject(dc_[i], bitmap_[i]);
            font_[i] = CreateFontA(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0,
                                   VARIABLE_PITCH | FF_SWISS, "Arial");
            ASSERT_NE(font_[i], nullptr);
            oldFont_[i] = SelectObject(dc_[i], font_[i]);
            // Transparent mode leaves the cell behind each glyph unfilled, so a raised or lowered
            // run cannot cover its neighbours' ink with a background box.
            SetBkMode(dc_[i], TRANSPARENT);
        }
        Clear();
    }

    void Clear() {
        RECT all{0, 0, kWidth, kHeight};
        for (HDC dc : dc_) {
            FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        }
    }
    void TearDown() override {
        for (int i = 0; i < 2; ++i) {
            // The original font and bitmap go back in first, since GDI objects must not be deleted
            // while a context still has them selected.
            SelectObject(dc_[i], oldFont_[i]);
            SelectObject(dc_[i], oldBitmap_[i]);
            DeleteObject(font_[i]);
            DeleteObject(bitmap_[i]);
            DeleteDC(dc_[i]);
        }
        ReleaseDC(nullptr, screen_);
    }

    // Measures in whatever font is selected at the time of the call, so a script character needs
    // the script font selected first.
    int Width(HDC dc, const char* text) {
        SIZE size{0, 0};
        GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &size);
        return size.cx;
    }

    // Draws the segments by hand on the reference context: (text, shift) pairs from x, y.
    void DrawByHand(int x, int y, const std::vector<MarkupRun>& runs) {
        HDC dc = dc_[1];
        TEXTMETRICA metrics{};
        GetTextMetricsA(dc, &metrics);
        HFONT script = CreateFontA(ScriptFontHeight(metrics.tmHeight), 0, 0, 0, FW_NORMAL, 0, 0, 0,
                                   ANSI_CHARSET, 0, 0, 0, VARIABLE_PITCH | FF_SWISS, "Arial");
        int pen = x;
        for (const MarkupRun& run : runs) {
            HGDIOBJ previous = nullptr;
            if (run.shift != MarkupShift::Baseline) {
                previous = SelectObject(dc, script);
            }
            // With a tmHeight of 16 the offset is 4 either way: from y = 20 a subscript is drawn
            // at 24 and a superscript at 16.
            TextOutA(dc, pen, y + MarkupShiftOffset(run.shift, metrics.tmHeight), run.text.c_str(),
                     static_cast<int>(run.text.size()));
            // The pen moves on while the run's own font is still selected; after the restore
            // below, a script character would be measured at its baseline width.
            pen += Width(dc, run.text.c_str());
            if (previous != nullptr) {
                SelectObject(dc, previous);
            }
        }
        DeleteObject(script);
    }

    bool SameImages() {
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (GetPixel(dc_[0], x, y) != GetPixel(dc_[1], x, y)) {
                    return false;
                }
            }
        }
        return true;
    }

    bool HasInk(HDC dc) {
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (GetPixel(dc, x, y) != RGB(255, 255, 255)) {
                    return true;
                }
            }
        }
        return false;
    }

    HDC screen_ = nullptr;
    HDC dc_[2] = {};
    HBITMAP bitmap_[2] = {};
    HFONT font_[2] = {};
    HGDIOBJ oldBitmap_[2] = {};
    HGDIOBJ oldFont_[2] = {};
};

TEST_F(MarkupCanvas, DrawsRunsAndScriptCharactersInPlace) {
    const char* kTexts[] = {"CaCO_3", "M^3/min", "H__2O", "a^^b", "_2", "Ca_3(PO_4)_2", "Fe_"};
    for (const char* text : kTexts) {
        SCOPED_TRACE(text);
        Clear();
        DrawMarkupText(dc_[0], 10, 20, text, static_cast<int>(std::strlen(text)));
        DrawByHand(10, 20, ParseMarkupText(text));
        // Two blank bitmaps would also compare equal, so the tested one must show ink before the
        // comparison means anything.
        EXPECT_TRUE(HasInk(dc_[0]));
        EXPECT_TRUE(SameImages());
    }
}

// The subscript really sits lower: "3" drawn as a subscript differs from "3" on the baseline.
TEST_F(MarkupCanvas, SubscriptDiffersFromBaseline) {
    DrawMarkupText(dc_[0], 10, 20, "CaCO_3", 6);
    // The mark is left out here, so both sides show the same five characters and differ only in
    // how the 3 is drawn.
    TextOutA(dc_[1], 10, 20, "CaCO3", 5);
    EXPECT_FALSE(SameImages());
}

TEST_F(MarkupCanvas, MeasuresTheSumOfItsSegments) {
    HDC dc = dc_[0];
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    HFONT script = CreateFontA(ScriptFontHeight(metrics.tmHeight), 0, 0, 0, FW_NORMAL, 0, 0, 0,
                               ANSI_CHARSET, 0, 0, 0, VARIABLE_PITCH | FF_SWISS, "Arial");
    HGDIOBJ previous = SelectObject(dc, script);
    const int scriptThree = Width(dc, "3");
    // The baseline font has to be back before the measurements below, which start from the font
    // they find selected.
    SelectObject(dc, previous);
    DeleteObject(script);

    EXPECT_EQ(MeasureMarkupText(dc, "CaCO_3", 6), Width(dc, "CaCO") + scriptThree);
    EXPECT_EQ(MeasureMarkupText(dc, "H__2O", 5), Width(dc, "H_2O"));
    EXPECT_EQ(MeasureMarkupText(dc, "a^^b", 4), Width(dc, "a^b"));
    EXPECT_EQ(MeasureMarkupText(dc, "", 0), 0);
    EXPECT_EQ(MeasureMarkupText(dc, nullptr, 0), 0);
    // The count is not used: the whole text is measured.
    EXPECT_EQ(MeasureMarkupText(dc, "CaCO_3", 2), MeasureMarkupText(dc, "CaCO_3", 6));
    // Shows that the script 3 is really narrower; otherwise the first sum above would also hold
    // for a 3 measured in the baseline font.
    EXPECT_LT(scriptThree, Width(dc, "3"));
}

TEST_F(MarkupCanvas, LeavesTheContextAsFound) {
    HDC dc = dc_[0];
    // A colour other than the default black, so that a reset to the default would be noticed as
    // well.
    SetTextColor(dc, RGB(10, 20, 30));
    HGDIOBJ fontBefore = GetCurrentObject(dc, OBJ_FONT);
    DrawMarkupText(dc, 5, 5, "M^3 and CaCO_3", 14);
    MeasureMarkupText(dc, "x_2^3", 5);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), fontBefore);
    EXPECT_EQ(GetTextColor(dc), RGB(10, 20, 30));
}

TEST_F(MarkupCanvas, EmptyTextDrawsNothing) {
    DrawMarkupText(dc_[0], 10, 20, "", 0);
    EXPECT_FALSE(HasInk(dc_[0]));
}

} // namespace
