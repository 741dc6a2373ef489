#pragma once
// Buttons named after their key, "F5-Kayıt", "F6-Vazgeç", "ESC-Çıkış": the key in the caption clicks the
// button while it is enabled.
#include <QPushButton>

namespace ui {

// The key sequence named at the start of a caption ("F5", "F7", "ESC"); empty when there is none.
QKeySequence captionKey(const QString& caption);

QPushButton* keyButton(const QString& caption, QWidget* parent);

} // namespace ui
