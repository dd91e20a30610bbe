// stock_message.h: the stock control's message boxes: the module's name as the class library's
// default caption unless a caption is given. Texts are CP949.
#pragma once

#include "platform/prompt/prompt.h"

#include <string_view>

inline constexpr char kStockDefaultCaption[] = "STOCK";

inline int StockMessageBox(QWidget* parent, std::string_view text, UINT type = platform::MB_ICONWARNING,
                           std::string_view caption = kStockDefaultCaption) {
    return platform::MessageBox(parent, text, caption, type);
}
