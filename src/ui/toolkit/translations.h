#pragma once
// Qt's own texts in Turkish: the buttons of message boxes, file and print dialogs, the preview's tips.
class QCoreApplication;
class QTranslator;

namespace ui {

// Installs Qt's Turkish translations on the application; null when they are not on this machine, in which
// case Qt's English texts stay.
QTranslator* installTurkishTranslations(QCoreApplication& app);

} // namespace ui
