// print_test.cpp: a print job to a PDF file, the dialog answered through its hook, a printer that
// cannot be opened.
#include "platform/print/print.h"
#include "tests/support/temp_folder.h"

#include <QPainter>
#include <fstream>
#include <gtest/gtest.h>

namespace platform {
namespace {

// Prints a page into a temporary PDF file, answers the dialog through its hook, and tries a file
// that cannot be created. No printer is needed, as both print jobs name an output file.
TEST(Print, PageGoesToThePdfFile) {
    TempFolder folder;
    const std::string file = (folder.path() / "page.pdf").string();
    PrintSetup setup;
    setup.outputFile = file;
    int pages = 0;
    EXPECT_TRUE(PrintPage(setup, "doc", [&](QPainter& painter) {
        ++pages;
        painter.drawText(100, 100, "hello");
    }));
    EXPECT_EQ(pages, 1);
    // PrintPage has already ended its painter, so the file is written by the time it is read.
    std::ifstream in(file, std::ios::binary);
    std::string head(4, '\0');
    in.read(head.data(), 4);
    EXPECT_EQ(head, "%PDF");
}

TEST(Print, DialogAnsweredByTheHook) {
    std::string asked;
    const PrintDialogHook old =
        SetPrintDialogHook([&](QWidget*, const std::string& name) -> std::optional<PrintSetup> {
            asked = name;
            return std::nullopt;
        });
    EXPECT_FALSE(ChoosePrinter(nullptr, "\xC5\xCD").has_value());
    // The name reaches the hook as the same CP949 bytes; ChoosePrinter converts it only for the
    // real dialog.
    EXPECT_EQ(asked, "\xC5\xCD");
    SetPrintDialogHook(old);
}

TEST(Print, AnUnwritablePdfPrintsNothing) {
    PrintSetup setup;
    setup.outputFile = "/nonexistent-folder/x.pdf";
    bool drawn = false;
    // PrintPage gives up before it calls drawPage, so the flag stays false.
    EXPECT_FALSE(PrintPage(setup, "doc", [&](QPainter&) { drawn = true; }));
    EXPECT_FALSE(drawn);
}

} // namespace
} // namespace platform
