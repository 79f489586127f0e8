// EXPORT IMAGE: a new name in each of the three file types, written as the type chosen and read
// back as it; and the disk full or the folder read-only: each create, write, sync and rename of
// the export failing in turn, for each image type; a user's file beside the image left alone.
#include "graphs/graph_output.h"

#include "platform/gdi.h"
#include "platform/message_box.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_print.h"
#include "platform/user.h"
#include "state/graph_settings.h"
#include "state/graph_window.h"
#include "support/scratch_folder.h"
#include "support/write_failures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

LRESULT CALLBACK PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

void PaintSquares(HDC dc, HWND) {
    RECT r{10, 10, 60, 40};
    HBRUSH brush = CreateSolidBrush(RGB(200, 30, 30));
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

class GraphImageExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        static const bool registered = [] {
            WNDCLASSA c{};
            c.lpfnWndProc = PlainProc;
            c.lpszClassName = "ImageExportTest";
            c.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
            return RegisterClassA(&c) != 0;
        }();
        ASSERT_TRUE(registered);
        TestingInstallDialogDriver();
        TestingResetDialogDriver();
    }
    void TearDown() override {
        TestingDestroyAllWindows();
        TestingResetDialogDriver();
    }
    const ScratchFolder folder_{"keldor-image-export-"};
    const fs::path dir_ = folder_.Path();
};

std::vector<unsigned char> Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A new name typed without an extension takes the file type chosen in the dialog: its extension
// and its bytes. A name with an extension of its own keeps it, whatever the type chosen.
TEST_F(GraphImageExportTest, TheChosenFileTypeDecidesTheTypeAndTheExtensionAdded) {
    HWND window = CreateWindowExA(0, "ImageExportTest", "GRAPH", WS_POPUP | WS_VISIBLE, 0, 0, 160,
                                  120, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    RECT client{};
    GetClientRect(window, &client);
    const GraphOutput output{PaintSquares, false};
    struct Case {
        const char* typed;
        int filter; // 1 BMP, 2 PCX, 3 TIF
        const char* written;
        const char* format; // as the bytes read back; "pcx" read by its header
    };
    const Case cases[] = {
        {"chart", 1, "chart.bmp", "bmp"},     {"chart", 2, "chart.pcx", "pcx"},
        {"chart", 3, "chart.tif", "tiff"},    {"other.tif", 1, "other.tif", "tiff"},
        {"other.PCX", 3, "other.PCX", "pcx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " with filter " + std::to_string(c.filter));
        TestingResetDialogDriver();
        TestingAnswerFileDialog((dir_ / c.typed).string(), c.filter);
        EXPECT_EQ(ExportGraphImage(window, output), 0);
        TestingPumpUntilIdle();
        EXPECT_TRUE(TestingMessageBoxesShown().empty());
        const fs::path written = dir_ / c.written;
        ASSERT_TRUE(fs::exists(written));
        EXPECT_EQ(write_failures::Names(dir_.string()), std::set<std::string>{c.written});
        if (std::string(c.format) == "pcx") {
            const std::vector<unsigned char> b = Bytes(written);
            ASSERT_GT(b.size(), 128u + 769u);
            EXPECT_EQ(b[0], 0x0A);                           // the PCX manufacturer byte
            EXPECT_EQ(b[3], 8);                              // bits per pixel
            EXPECT_EQ(b[8] | (b[9] << 8), client.right - 1); // the last column
            EXPECT_EQ(b[b.size() - 769], 0x0C);              // the 256-colour palette follows
        } else {
            const TestingImage image = TestingReadImageFile(written.string());
            EXPECT_EQ(image.format, c.format);
            EXPECT_EQ(image.width, client.right);
            EXPECT_EQ(image.height, client.bottom);
        }
        fs::remove(written);
    }
}

TEST_F(GraphImageExportTest, FailedExportsKeepTheOlderFileWhole) {
    HWND window = CreateWindowExA(0, "ImageExportTest", "GRAPH", WS_POPUP | WS_VISIBLE, 0, 0, 160,
                                  120, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    const GraphOutput output{PaintSquares, false};
    const ColorOutputFlagsRecord colours = ColorOutputFlags;
    for (const char* name : {"graph.bmp", "graph.pcx", "graph.tif"}) {
        SCOPED_TRACE(name);
        const fs::path target = dir_ / name;
        write_failures::Operations ops;
        ops.setUp = [&] {
            write_failures::WriteAll(target.string(), "older image");
            TestingResetDialogDriver();
        };
        ops.save = [&] {
            TestingAnswerFileDialog(target.string());
            if (write_failures::Failing)
                TestingAnswerMessageBoxes({IDYES, IDOK}); // replace it; the error
            else
                TestingAnswerMessageBoxes({IDYES});
            ExportGraphImage(window, output);
            TestingPumpUntilIdle();
        };
        ops.check = [&](const std::string& failure) {
            EXPECT_EQ(write_failures::ReadAll(target.string()), "older image");
            EXPECT_EQ(write_failures::Names(dir_.string()), std::set<std::string>{name});
            ASSERT_EQ(TestingMessageBoxesShown().size(), 2u);
            const bool opened = failure.rfind("create 1", 0) != 0 && failure != "read-only folder";
            EXPECT_EQ(TestingMessageBoxesShown()[1].text,
                      opened
                          ? "I'm sorry. An error occurred while saving the image. File not saved!"
                          : "Error: Cannot open image file");
            EXPECT_EQ(RenderTarget, 0);
            EXPECT_EQ(ImagePaint, 0);
            EXPECT_EQ(std::memcmp(&ColorOutputFlags, &colours, sizeof colours), 0);
        };
        EXPECT_EQ(write_failures::ForEachFailure(dir_.string(), ops), 6);
        fs::remove(target);
    }
}

// A user's own file named like a temporary file of the export ("graph.bmp.part") is neither
// written nor removed; the image goes to its name and nothing else stays behind.
TEST_F(GraphImageExportTest, AUsersPartFileIsLeftAlone) {
    HWND window = CreateWindowExA(0, "ImageExportTest", "GRAPH", WS_POPUP | WS_VISIBLE, 0, 0, 160,
                                  120, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    const fs::path target = dir_ / "graph.bmp";
    write_failures::WriteAll(target.string() + ".part", "a user's file");
    TestingAnswerFileDialog(target.string());
    ExportGraphImage(window, GraphOutput{PaintSquares, false});
    TestingPumpUntilIdle();
    EXPECT_TRUE(TestingMessageBoxesShown().empty());
    EXPECT_EQ(write_failures::ReadAll(target.string() + ".part"), "a user's file");
    EXPECT_EQ(write_failures::ReadAll(target.string()).substr(0, 2), "BM");
    EXPECT_EQ(write_failures::Names(dir_.string()),
              (std::set<std::string>{"graph.bmp", "graph.bmp.part"}));
}

} // namespace
