#pragma once
// The entries of the main window's category menu, in their order: caption, right code, the screen's
// form class and what the entry does besides opening it.
#include <QString>
#include <vector>

namespace ui {

struct MenuEntry {
    int group = 0; // index into menuGroups()
    QString caption;
    QString rightCode; // empty: no rights check
    QString form; // the screen's form class; empty: the entry has no screen
    bool unitPreset = false; // the screen starts on the active unit IBKOD
    bool restartsCycle = false; // clears BASLADI: the start-up sequence runs again afterwards
    bool hidden = false;
};

// "PERSONEL İŞLEMLERİ" .. "DİĞER İŞLEMLER", then "ÇIKIŞ", whose expansion closes the program.
const std::vector<QString>& menuGroups();
inline constexpr int kExitGroup = 5;

const std::vector<MenuEntry>& menuEntries();

} // namespace ui
