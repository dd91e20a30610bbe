// recording_stock_view.h: a stand-in for the stock views in tests: it keeps every call the control
// makes (records, resets, print and save requests), prints and saves the records it got as its
// lines (three a page), and shows them in a header edit so screenshots have something to show.
#pragma once

#include "controls/stock/stock_ctrl.h"
#include "controls/stock/stock_print.h"
#include "controls/stock/stock_view.h"
#include "controls/stock/views/stock_header_edit.h"

#include <QVBoxLayout>
#include <QWidget>
#include <string>
#include <vector>

// Logs each call of the control as text, in order, so that a test can check the sequence and
// arguments. OnRecord does more: it keeps the record as a line, moves the owner's paging on and
// rewrites the header edit. Printing and saving then read those same lines. ResetView and
// ClearText are only logged, so the lines go on growing across them.
class RecordingStockView : public CStockView {
public:
    RecordingStockView(CStockCtrl& owner, QWidget* parent, StockView view)
        : owner_(owner), view_(view), window_(new QWidget(parent)),
          header_(new CStockHeaderEdit(&owner, window_)) {
        auto* layout = new QVBoxLayout(window_);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(header_);
    }
    // Deleting the window takes the header edit with it, as its child. The view has to go before
    // the parent widget, which would otherwise delete the window first.
    ~RecordingStockView() override { delete window_; }

    QWidget* Window() override { return window_; }
    void OnRecord(const char* record, long bodyLength) override {
        calls.push_back("OnRecord " + std::string(record) + " " + std::to_string(bodyLength));
        // Drops the closing CR, so "ABC\r" is kept as "ABC"; the record must hold at least one
        // character for the length to be valid.
        lines.emplace_back(record, std::string(record).size() - 1);
        // This sets endOfData from the record, so it has to run before the page is worked out:
        // from page 2, a record with more to follow gives 3, and a last one gives 1.
        CStockUtil::CheckMoreData(owner_.Paging(), record);
        owner_.Paging().page = owner_.Paging().endOfData ? 1 : owner_.Paging().page + 1;
        std::string text;
        for (const std::string& line : lines) {
            // The whole text is built again from all lines for each record, since ReplaceText is
            // given the full content.
            text += " " + line + "\r\n";
        }
        header_->ReplaceText(text);
    }
    void ResetView() override { calls.push_back("ResetView"); }
    void PrintScreen(const std::string& device, const std::string& driver, const std::string& port,
                     int copies) override {
        calls.push_back("PrintScreen " + device + " " + driver + " " + port + " " + std::to_string(copies));
        PrintStockLines(window_, device, driver, port, copies, 3, static_cast<int>(lines.size()),
                        [this](int i) { return lines[static_cast<std::size_t>(i)]; });
    }
    void SaveText(const std::string& path) override {
        calls.push_back("SaveText " + path);
        SaveStockLines(window_, path, static_cast<int>(lines.size()),
                       [this](int i) { return lines[static_cast<std::size_t>(i)]; });
    }
    void ClearText() override { calls.push_back("ClearText"); }
    void MarkEndOfData() override { calls.push_back("MarkEndOfData"); }

    StockView Letter() const { return view_; }
    CStockHeaderEdit* Header() const { return header_; }

    std::vector<std::string> calls;
    std::vector<std::string> lines;

private:
    CStockCtrl& owner_;
    StockView view_;
    // Stays declared ahead of header_, because members are initialised in this order and header_
    // is constructed with window_.
    QWidget* window_;
    CStockHeaderEdit* header_;
};
