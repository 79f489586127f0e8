// The 3D graph window as a user meets it: opening on the third graph of a group, Page Up and
// Down, the Alt keys and their captions, the read-out and the right-click copy with both reverse
// settings, EXPORT DATA against the painted grid, and PRINT (to PDF, directly and as an image),
// COPY and EXPORT IMAGE (BMP, TIF read back, PCX with 8 bits and its 256-colour trailer, an
// unknown extension refused with nothing created).
#include "graphs/graph_3d_window.h"

#include "engine/analysis.h"
#include "engine/results.h"
#include "engine/units.h"
#include "graphs/graph_2d_painter.h"
#include "graphs/graph_3d_painter.h"
#include "graphs/graph_colour_coding.h"
#include "graphs/graph_output.h"
#include "graphs/grid_data_export.h"
#include "input/analysis_clipboard.h"
#include "platform/clipboard.h"
#include "platform/gdi.h"
#include "platform/menus.h"
#include "platform/message_box.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_print.h"
#include "platform/user.h"
#include "products/product_selection.h"
#include "resources/graph_3d_menu.h"
#include "resources/register_resources.h"
#include "state/app_state.h"
#include "state/display_config.h"
#include "state/graph_settings.h"
#include "state/graph_window.h"
#include "state/output_flags.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/selection_records.h"
#include "support/graph_window_classes.h"
#include "support/scratch_folder.h"
#include "ui/formatters.h"
#include "ui/graph_helpers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <map>
#include <set>
#include <vector>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool MenuShows(HWND window, const std::string& text) {
    return TestingMenuText(window).find(text) != std::string::npos;
}

class Graph3DWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(RegisterGraphTestClasses("Graph3DTestMain", "gxGraphWindow", GraphWndProc,
                                             kMenuGraph3D, RegisterGraph3DMenu));
        TestingInstallDialogDriver();
        TestingResetDialogDriver();
        TestingResetPrintDriver();
        MainWindow = CreateWindowExA(0, "Graph3DTestMain", "MAIN", WS_POPUP | WS_VISIBLE, 0, 0, 800,
                                     600, nullptr, nullptr, nullptr, nullptr);
        AnalysisClipboardFormat = RegisterClipboardFormatA("hvIntermediate");
        GraphWindowSlot = {nullptr, 0};
        ResetUnitSettings();
        UnitSettings.choices[UnitField::Temperature] = 1;
        UnitSettings.graph3DStyle = 0;
        ProfileRanges.Ph = {6.5f, 9.5f, 7.5f};
        ProfileRanges.Temperature = {10.0f, 70.0f, 35.0f};
        std::memset(&SingleWaterGrid, 0, sizeof SingleWaterGrid);
        for (int cell = 0; cell < 49; ++cell) {
            SingleWaterGrid.results[cell][10] = 0.1f * (48 - cell); // lower toward the front
            SingleWaterGrid.results[cell][27] = 100.0f + cell;
            GridCellWaters[cell].values[IonSlot::Calcium] = 50.0f + cell;
            GridCellWaters[cell].values[IonSlot::Ph] = 7.0f;
        }
        ComputedFlags = {};
        ComputedFlags.waterGrid = 1;
        GridFamily = 0;
        BlendGridKind = -1;
        GraphChoice = {0, 1, {10, -1, -1, -1}};
        GraphSlots[0] = 10;
        GraphSlots[1] = GraphSlots[2] = GraphSlots[3] = -1;
        ColorOutputFlags = {1, 1, 1, 1, 1, 1};
        TreatedColorCoding = 0;
        ShowLabels = 0;
        WhiteBackground = 1;
        OrientationDone = 1;
        ReverseAxis1 = ReverseAxis2 = 1;
        SlotFlags = {};
        AnyProductSelected = AnyMetalSelected = 0;
        std::memset(&WorkingSampleTexts, 0, sizeof WorkingSampleTexts);
    }
    void TearDown() override {
        TestingDestroyAllWindows();
        UnregisterGraphTestClasses("Graph3DTestMain", "gxGraphWindow");
        MainWindow = nullptr;
        GraphWindowSlot = {nullptr, 0};
        TestingResetDialogDriver();
        TestingResetPrintDriver();
        DisplayConfig.GraphPrintMode = 0;
    }
    HWND Open() {
        Show3DGraph();
        TestingPumpUntilIdle();
        return GraphWindowSlot.window;
    }
    // The client point in the middle of the top face of drawn cell (r, c).
    static LPARAM CellPoint(HWND window, int r, int c) {
        RECT client{};
        GetClientRect(window, &client);
        double x = 0, y = 0;
        for (int m = 0; m < 4; ++m) {
            x += CellOutlineX[r][c][m];
            y += CellOutlineY[r][c][m];
        }
        const int px = static_cast<int>((x / 4 + 320.5) * client.right / 640.0);
        const int py = static_cast<int>((y / 4 + 240.5) * client.bottom / 480.0);
        return MAKELPARAM(px, py);
    }
    const ScratchFolder folder_{"keldor-graph3d-"};
    const fs::path dir_ = folder_.Path();
};

TEST_F(Graph3DWindowTest, GroupOpensOnItsThirdGraphAndPagesWrap) {
    GraphChoice = {0, 4, {10, 11, 0, 2}};
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Graph3DIndex, 2);
    EXPECT_STREQ(GraphCaptions[GraphCaption::Title], "Calcite Saturation Level");
    TestingKey(window, VK_NEXT);
    TestingPumpUntilIdle();
    EXPECT_EQ(Graph3DIndex, 3);
    EXPECT_STREQ(GraphCaptions[GraphCaption::Title], "Silica Saturation Level");
    TestingKey(window, VK_NEXT);
    TestingPumpUntilIdle();
    EXPECT_EQ(Graph3DIndex, 0);
    TestingKey(window, VK_PRIOR);
    TestingPumpUntilIdle();
    EXPECT_EQ(Graph3DIndex, 3);
    // A second request shows the same window.
    Show3DGraph();
    EXPECT_EQ(TestingFindWindows("gxGraphWindow").size(), 1u);

    GraphChoice.Count = 1;
    Graph3DIndex = 0;
    TestingKey(window, VK_NEXT);
    EXPECT_EQ(Graph3DIndex, 0);
}

TEST_F(Graph3DWindowTest, TypedAltKeysReachTheWindowBeforeTheMenuBar) {
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    // Alt+C is the contour switch, not the "&CHANGE RANGE" mnemonic.
    TestingAltKey(window, 'C');
    EXPECT_EQ(UnitSettings.graph3DStyle, 2);
    EXPECT_EQ(TestingOpenMenuPopup(), "");
    // On a contour plot it does nothing at all.
    TestingAltKey(window, 'C');
    EXPECT_EQ(UnitSettings.graph3DStyle, 2);
    EXPECT_EQ(TestingOpenMenuPopup(), "");
    TestingAltKey(window, 'B');
    EXPECT_EQ(UnitSettings.graph3DStyle, 0);
    TestingAltKey(window, 'L');
    EXPECT_EQ(ShowLabels, 1);
    // A letter the window leaves alone opens its menu.
    TestingAltKey(window, 'R');
    EXPECT_EQ(TestingOpenMenuPopup(), "P&ROPERTIES");
    TestingCloseMenuPopups();
    EXPECT_EQ(UnitSettings.graph3DStyle, 0);
    EXPECT_EQ(GraphWindowSlot.open, 1);
}

TEST_F(Graph3DWindowTest, AltKeysToggleTheSwitchesAndTheirCaptions) {
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    SendMessageA(window, WM_SYSKEYDOWN, 'B', 0); // bars already: nothing
    EXPECT_EQ(UnitSettings.graph3DStyle, 0);
    SendMessageA(window, WM_SYSKEYDOWN, 'c', 0);
    EXPECT_EQ(UnitSettings.graph3DStyle, 2);
    EXPECT_TRUE(MenuShows(window, " &BAR GRAPH\t(Currently 3D Contour)"))
        << TestingMenuText(window);
    SendMessageA(window, WM_SYSKEYDOWN, 'C', 0); // contour already: nothing
    EXPECT_EQ(UnitSettings.graph3DStyle, 2);
    SendMessageA(window, WM_SYSKEYDOWN, 'L', 0);
    EXPECT_EQ(ShowLabels, 1);
    EXPECT_TRUE(MenuShows(window, " &HIDE LABELS\t(Currently Displayed)"))
        << TestingMenuText(window);
    SendMessageA(window, WM_SYSKEYDOWN, 'T', 0);
    EXPECT_EQ(TreatedColorCoding, 1);
    SendMessageA(window, WM_KEYDOWN, VK_F7, 0);
    EXPECT_EQ(WhiteBackground, 0);
    EXPECT_TRUE(MenuShows(window, " &WHITE BACKGROUND \t(Currently Black)"))
        << TestingMenuText(window);
    SendMessageA(window, WM_SYSKEYDOWN, 'X', 0);
    EXPECT_EQ(ReverseAxis1, 0);
    EXPECT_EQ(ReverseAxis2, 1);
    SendMessageA(window, WM_SYSKEYDOWN, 'Z', 0);
    EXPECT_EQ(ReverseAxis1, 1);
    EXPECT_EQ(ReverseAxis2, 0);
    EXPECT_TRUE(MenuShows(window, " Reverse pH Axis")) << TestingMenuText(window);
    GridFamily = 1;
    BlendGridKind = 1;
    SendMessageA(window, WM_SYSKEYDOWN, 'Y', 0);
    EXPECT_TRUE(MenuShows(window, " Reverse % Axis")) << TestingMenuText(window);
    EXPECT_TRUE(MenuShows(window, " Reverse Temperature Axis")) << TestingMenuText(window);
    GridFamily = 0;
    BlendGridKind = -1;
    TestingKey(window, VK_ESCAPE);
    TestingPumpUntilIdle();
    EXPECT_EQ(GraphWindowSlot.open, 0);
}

TEST_F(Graph3DWindowTest, ReadOutAndCopyWithBothReverseSettings) {
    for (int reverse : {1, 0}) {
        SCOPED_TRACE(reverse);
        ReverseAxis1 = ReverseAxis2 = static_cast<std::int16_t>(reverse);
        // Lower toward the front as drawn, so that no top face hides behind another.
        for (int gi = 0; gi < 7; ++gi)
            for (int gj = 0; gj < 7; ++gj) {
                const int drawn = (reverse ? gi : 6 - gi) * 7 + (reverse ? gj : 6 - gj);
                SingleWaterGrid.results[gi * 7 + gj][10] = 0.1f * (48 - drawn);
            }
        HWND window = Open();
        ASSERT_NE(window, nullptr);
        TestingResetDialogDriver();
        // Drawn cell (5, 4) shows grid cell (5, 4) in grid order, else (1, 2).
        const int i = reverse ? 5 : 1, j = reverse ? 4 : 2;
        const int cell = i * 7 + j;
        TestingAnswerMessageBoxes({IDOK, IDOK});
        EXPECT_EQ(SendMessageA(window, WM_LBUTTONDOWN, 0, CellPoint(window, 5, 4)), 1);
        char value[32];
        FormatValueTrimmed(0.1f * (48 - 39), 5, value); // drawn (5, 4)
        const std::string caption = std::string("YOU CLICKED ON THE VALUE ") + value;
        ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
        char readout[96];
        std::snprintf(readout, sizeof readout,
                      " at pH %.2f and %.0f \xB0"
                      "C.",
                      6.5 + 0.5 * i, 10.0 + 10 * j);
        EXPECT_EQ(TestingMessageBoxesShown()[0].text, caption + readout);

        const float calcium = WorkingAnalysis.values[IonSlot::Calcium];
        EXPECT_EQ(SendMessageA(window, WM_RBUTTONDOWN, 0, CellPoint(window, 5, 4)), 1);
        ASSERT_EQ(TestingMessageBoxesShown().size(), 2u);
        EXPECT_EQ(TestingMessageBoxesShown()[1].text,
                  std::string("YOU COPIED THE WATER ANALYSIS ") + readout);
        EXPECT_EQ(WorkingAnalysis.values[IonSlot::Calcium], calcium); // restored
        // The clipboard holds the cell's water with the read-out as its comment line.
        EXPECT_FLOAT_EQ(ClipAnalysisBuffer.values[IonSlot::Calcium], 50.0f + cell);
        EXPECT_EQ(std::string(ClipAnalysisBuffer.texts[4]),
                  (std::string("WATER ANALYSIS ") + readout).substr(0, 21));
        // Outside every cell: nothing.
        EXPECT_EQ(SendMessageA(window, WM_LBUTTONDOWN, 0, MAKELPARAM(2, 2)),
                  DefWindowProcA(window, WM_LBUTTONDOWN, 0, MAKELPARAM(2, 2)));
        SendMessageA(window, WM_COMMAND, 227, 0);
    }
    EXPECT_FALSE(Hit3DCell(10, 10, 0, 0, nullptr, nullptr));
}

TEST_F(Graph3DWindowTest, ExportDataWritesThePaintedGrid) {
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    for (int reverse : {1, 0}) {
        SCOPED_TRACE(reverse);
        ReverseAxis2 = static_cast<std::int16_t>(reverse);
        const fs::path target = dir_ / (reverse ? "grid.dat" : "reversed.dat");
        TestingResetDialogDriver();
        TestingAnswerFileDialog(target.string());
        TestingAnswerMessageBoxes({IDOK});
        SendMessageA(window, WM_COMMAND, 440, 0);
        const std::string text = ReadFile(target);
        const GridDataInput input{GridAxis1Values, GridAxis2Values, CellValues,   ValueAxisLabel,
                                  ProfileTitle,    ProfileSubtitle, ReverseAxis1, ReverseAxis2};
        EXPECT_EQ(text, GridDataText(input));
        // Row 6.5 (grid row 0) holds cells 0.0 .. 0.6 in drawn column order.
        EXPECT_NE(
            text.find(reverse ? "\n6.500000,4.800000,4.700000," : "\n6.500000,4.200000,4.300000,"),
            std::string::npos)
            << text;
        EXPECT_EQ(TestingMessageBoxesShown().back().caption, "EXPORT SUCCESSFUL");
    }
}

// EXPORT DATA of calcite saturation levels below 1 (0.2 to 0.68, and 0.7066 at pH 6.5 and 10
// degrees): the value axis labels them scaled, its caption "Saturation Level (E-01)" (7.0 for
// 0.7066); the file holds them unscaled, as the cells do, under the unit label without the power
// of ten, which names the values it heads.
TEST_F(Graph3DWindowTest, ExportDataNamesTheValuesItHoldsUnscaled) {
    for (int cell = 0; cell < 49; ++cell)
        SingleWaterGrid.results[cell][ResultSlot::CalciteSat] = 0.2f + 0.01f * cell;
    SingleWaterGrid.results[0][ResultSlot::CalciteSat] = 0.7066f;
    GraphChoice = {0, 1, {ResultSlot::CalciteSat, -1, -1, -1}};
    GraphSlots[0] = ResultSlot::CalciteSat;
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    const fs::path target = dir_ / "calcite.dat";
    TestingAnswerFileDialog(target.string());
    TestingAnswerMessageBoxes({IDOK});
    SendMessageA(window, WM_COMMAND, 440, 0);
    EXPECT_STREQ(ValueAxisLabel, "Saturation Level (E-01)");
    const std::string text = ReadFile(target);
    EXPECT_EQ(text.rfind("\"Saturation Level\"\n\"INDEX PROFILE\"\n", 0), 0u) << text;
    EXPECT_EQ(text.find("E-0"), std::string::npos) << text;
    // Grid row 0 (pH 6.5) from grid column 0 (10 degrees): 0.7066, then 0.21 ...
    EXPECT_NE(text.find("\n6.500000,0.706600,0.210000,"), std::string::npos) << text;
    EXPECT_EQ(TestingMessageBoxesShown().back().caption, "EXPORT SUCCESSFUL");
    // The axis keeps its scaled caption after the export's paint.
    InvalidateRect(window, nullptr, TRUE);
    TestingPumpUntilIdle();
    EXPECT_STREQ(ValueAxisLabel, "Saturation Level (E-01)");
}

// EXPORT DATA of a grid with a C.C.P.P. the engine did not compute (NotComputedResult) in one
// cell: that cell is an empty field of its row, in both column orders, and no field of the file
// holds the stand-in number; the other cells keep their values.
TEST_F(Graph3DWindowTest, ExportDataLeavesACellNotComputedEmpty) {
    for (int cell = 0; cell < 49; ++cell)
        SingleWaterGrid.results[cell][ResultSlot::Ccpp] = 0.5f * static_cast<float>(cell);
    const int row = 2, column = 3;
    SingleWaterGrid.results[row * 7 + column][ResultSlot::Ccpp] = NotComputedResult;
    GraphChoice = {0, 1, {ResultSlot::Ccpp, -1, -1, -1}};
    GraphSlots[0] = ResultSlot::Ccpp;
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    for (int reverse : {1, 0}) {
        SCOPED_TRACE(reverse);
        ReverseAxis2 = static_cast<std::int16_t>(reverse);
        const fs::path target = dir_ / (reverse ? "ccpp.dat" : "ccpp-reversed.dat");
        TestingResetDialogDriver();
        TestingAnswerFileDialog(target.string());
        TestingAnswerMessageBoxes({IDOK});
        SendMessageA(window, WM_COMMAND, 440, 0);
        const std::string text = ReadFile(target);
        EXPECT_EQ(text.find("e+37"), std::string::npos) << text;
        EXPECT_EQ(text.find("00000000000000000000"), std::string::npos) << text;
        // Grid row 2 (pH 7.5) in drawn column order: grid column 3 is drawn fourth either way.
        std::string expected = "\n7.500000";
        for (int u = 0; u < 7; ++u) {
            const int c = reverse ? u : 6 - u;
            char field[32] = "";
            if (c != column)
                std::snprintf(field, sizeof field, "%f", 0.5 * (row * 7 + c));
            expected += std::string(",") + field;
        }
        expected += "\n";
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
        EXPECT_EQ(TestingMessageBoxesShown().back().caption, "EXPORT SUCCESSFUL");
    }
}

TEST_F(Graph3DWindowTest, PrintDirectlyAndAsAnImage) {
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        DisplayConfig.GraphPrintMode = mode;
        const fs::path pdf = dir_ / (mode == 0 ? "direct.pdf" : "image.pdf");
        TestingDirectPrintingTo(pdf.string());
        TestingAnswerPrintDialog(true);
        SendMessageA(window, WM_COMMAND, 220, 0);
        TestingPumpUntilIdle();
        ASSERT_TRUE(fs::exists(pdf));
        EXPECT_GT(fs::file_size(pdf), 1000u);
        const auto pages = TestingPrintedPages();
        ASSERT_EQ(pages.size(), 1u);
        bool title = false;
        for (const TestingPrintedText& t : pages[0])
            title = title || t.text == "Langelier Saturation Index";
        EXPECT_EQ(title, mode == 0);
        EXPECT_EQ(RenderTarget, 0);
        EXPECT_TRUE(IsWindowEnabled(window));
    }
}

// The first page of a PDF rendered at 50 dpi without smoothing, as RGB triples.
struct RenderedPage {
    int width = 0, height = 0;
    std::string rgb;
};

RenderedPage RenderFirstPage(const fs::path& pdf) {
    RenderedPage page;
    std::string ppm;
    const std::string command =
        "pdftoppm -r 50 -aa no -aaVector no -f 1 -l 1 '" + pdf.string() + "'";
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            ppm.append(buffer, n);
        ::pclose(pipe);
    }
    int max = 0, consumed = 0;
    if (std::sscanf(ppm.c_str(), "P6 %d %d %d%n", &page.width, &page.height, &max, &consumed) != 3)
        return RenderedPage{};
    page.rgb = ppm.substr(static_cast<std::size_t>(consumed) + 1);
    return page;
}

// Colours covering at least minPixels pixels of the page (solid areas rather than edges).
std::map<COLORREF, int> SolidColours(const RenderedPage& page, int minPixels) {
    std::map<COLORREF, int> counts;
    for (std::size_t i = 0; i + 2 < page.rgb.size(); i += 3)
        ++counts[RGB(static_cast<BYTE>(page.rgb[i]), static_cast<BYTE>(page.rgb[i + 1]),
                     static_cast<BYTE>(page.rgb[i + 2]))];
    std::erase_if(counts, [minPixels](const auto& c) { return c.second < minPixels; });
    return counts;
}

TEST_F(Graph3DWindowTest, ATwoColourPrinterGetsThePrinterGrayPaletteForThisAndLaterPrints) {
    // The printer gray levels of the palette's 15 entries, through the gamma table.
    unsigned char gamma[256];
    FillGammaTable(gamma, 0.33);
    std::set<COLORREF> printerGrays{RGB(0, 0, 0), RGB(255, 255, 255)};
    for (int level : {160, 128, 178, 64, 97, 120, 24, 224, 200, 145, 170, 255})
        printerGrays.insert(RGB(gamma[level], gamma[level], gamma[level]));
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    DisplayConfig.GraphPrintMode = 0;
    auto print = [&](const char* name, bool grayScale) {
        const fs::path pdf = dir_ / name;
        TestingDirectPrintingTo(pdf.string());
        TestingAnswerPrintDialog(true, false, grayScale);
        SendMessageA(window, WM_COMMAND, 220, 0);
        TestingPumpUntilIdle();
        return RenderFirstPage(pdf);
    };
    // The three colours that fill most of the page after white and black: the solid faces (the
    // hatched ones mix their colour with the hatch lines). -1 when one of them is no printer gray.
    auto topFacesArePrinterGrays = [&](const std::map<COLORREF, int>& colours) {
        std::vector<std::pair<int, COLORREF>> byCount;
        for (const auto& [colour, count] : colours)
            if (colour != RGB(0, 0, 0) && colour != RGB(255, 255, 255))
                byCount.emplace_back(count, colour);
        std::sort(byCount.rbegin(), byCount.rend());
        if (byCount.size() < 3)
            return false;
        for (int k = 0; k < 3; ++k)
            if (!printerGrays.count(byCount[k].second))
                return false;
        return true;
    };
    auto allGray = [](const std::map<COLORREF, int>& colours) {
        for (const auto& [colour, count] : colours)
            if (GetRValue(colour) != GetGValue(colour) || GetGValue(colour) != GetBValue(colour))
                return false;
        return true;
    };

    // A colour printer: colours, and the print flag stays colour.
    const RenderedPage colour = print("colour.pdf", false);
    ASSERT_GT(colour.width, 0);
    EXPECT_FALSE(allGray(SolidColours(colour, 40)));
    EXPECT_EQ(ColorOutputFlags.Print, 1);

    // A printer of two colours: the printer gray column, the flag turned to gray scale.
    const RenderedPage gray = print("gray.pdf", true);
    ASSERT_GT(gray.width, 0);
    const auto grayColours = SolidColours(gray, 40);
    EXPECT_TRUE(allGray(grayColours));
    EXPECT_TRUE(topFacesArePrinterGrays(grayColours));
    EXPECT_EQ(ColorOutputFlags.Print, 0);
    EXPECT_EQ(ColorOutputFlags.Current, ColorOutputFlags.Display);
    EXPECT_TRUE(MenuShows(window, " PRINT C&OLOR\t(Currently Gray Scale)"))
        << TestingMenuText(window);
    // The window itself keeps its screen colours.
    EXPECT_EQ(GraphPalette[4], RGB(191, 0, 0));

    // A later print on the colour printer is gray too, with the same levels.
    const RenderedPage later = print("later.pdf", false);
    ASSERT_GT(later.width, 0);
    EXPECT_EQ(SolidColours(later, 40), grayColours);
    EXPECT_EQ(ColorOutputFlags.Print, 0);
}

TEST_F(Graph3DWindowTest, CopyLeavesTheWindowsImageOnTheClipboard) {
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    SendMessageA(window, WM_COMMAND, 430, 0);
    TestingPumpUntilIdle();
    ASSERT_TRUE(TestingClipboardHasImage());
    RECT client{};
    GetClientRect(window, &client);
    for (const POINT p : {POINT{5, 5}, POINT{client.right / 2, client.bottom / 2},
                          POINT{client.right / 3, client.bottom * 2 / 3}})
        EXPECT_EQ(TestingClipboardImagePixel(p.x, p.y), TestingWindowPixel(window, p.x, p.y))
            << p.x << "," << p.y;
    EXPECT_EQ(RenderTarget, 0);
}

TEST_F(Graph3DWindowTest, ExportImageTypesAndRefusals) {
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    RECT client{};
    GetClientRect(window, &client);
    for (const char* name : {"graph.bmp", "graph.TIF", "noext"}) {
        SCOPED_TRACE(name);
        TestingResetDialogDriver();
        TestingAnswerFileDialog((dir_ / name).string());
        SendMessageA(window, WM_COMMAND, 439, 0);
        TestingPumpUntilIdle();
        const fs::path written = dir_ / (std::string(name) == "noext" ? "noext.bmp" : name);
        const TestingImage image = TestingReadImageFile(written.string());
        ASSERT_EQ(image.width, client.right);
        ASSERT_EQ(image.height, client.bottom);
        for (const POINT p : {POINT{5, 5}, POINT{client.right / 2, client.bottom / 2}})
            EXPECT_EQ(image.pixels[p.y * image.width + p.x], TestingWindowPixel(window, p.x, p.y));
        for (const auto& entry : fs::directory_iterator(dir_)) // no temporary file left
            EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
        EXPECT_TRUE(TestingMessageBoxesShown().empty());
    }
    TestingResetDialogDriver();
    TestingAnswerFileDialog((dir_ / "graph.pcx").string());
    SendMessageA(window, WM_COMMAND, 439, 0);
    const std::string pcx = ReadFile(dir_ / "graph.pcx");
    ASSERT_GT(pcx.size(), 128u + 769u);
    EXPECT_EQ(static_cast<unsigned char>(pcx[0]), 0x0A);
    EXPECT_EQ(pcx[3], 8);                                             // bits per pixel
    EXPECT_EQ(static_cast<unsigned char>(pcx[pcx.size() - 769]), 12); // palette trailer

    TestingResetDialogDriver();
    TestingAnswerFileDialog((dir_ / "graph.jpg").string());
    TestingAnswerMessageBoxes({IDOK});
    SendMessageA(window, WM_COMMAND, 439, 0);
    EXPECT_FALSE(fs::exists(dir_ / "graph.jpg"));
    for (const auto& entry : fs::directory_iterator(dir_))
        EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    EXPECT_EQ(TestingMessageBoxesShown()[0].text, kGraphImageTypeRefused);
    EXPECT_EQ(Image3DExport, 1);
    EXPECT_EQ(RenderTarget, 0);
}

TEST_F(Graph3DWindowTest, FocusCheckResetsTheChoiceAndKeepsTheWindow) {
    GraphChoice = {0, 1, {93, -1, -1, -1}};
    GraphSlots[0] = 93;
    TestingAnswerMessageBoxes({IDOK});
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    ASSERT_GE(TestingMessageBoxesShown().size(), 1u);
    EXPECT_EQ(TestingMessageBoxesShown()[0].text,
              "I'm sorry - No Metallurgy Two is selected.  No Corrosion Rate profile can be "
              "displayed.");
    EXPECT_EQ(GraphSlots[0], 0);
    EXPECT_EQ(GraphChoice.Count, 1);
    EXPECT_EQ(GraphChoice.Kinds[0], 0);
    EXPECT_EQ(GraphWindowSlot.open, 1);
}

TEST_F(Graph3DWindowTest, AProductChoiceMarksTheGridStale) {
    Open();
    GridDirty = MetalGridDirty = 0;
    OrientationDone = 1;
    ASSERT_NE(SelectionHooks.graphProductChosen, nullptr);
    SelectionHooks.graphProductChosen();
    EXPECT_EQ(GridDirty, 1);
    EXPECT_EQ(OrientationDone, 0);
    SelectionHooks.graphMetalChosen();
    EXPECT_EQ(MetalGridDirty, 1);
}

} // namespace
