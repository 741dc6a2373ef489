#pragma once
// The entries of the main window's category menu, in their order: caption, the key of the screen it
// opens (its form class; the screen registry knows how to make it and which right it checks) and what
// the entry does besides opening it.
#include <QString>
#include <vector>

namespace ui {

struct MenuEntry {
    int group = 0; // index into menuGroups()
    QString caption;
    QString form; // the screen's key; empty: the entry has no screen
    bool unitPreset = false; // the screen starts on the active unit IBKOD
    bool restartsCycle = false; // clears BASLADI: the start-up sequence runs again afterwards
    bool hidden = false;
    bool reloadsSettings = false; // afterwards the session reads the institution settings again
};

// "PERSONEL İŞLEMLERİ" .. "DİĞER İŞLEMLER", then "ÇIKIŞ", whose expansion closes the program.
const std::vector<QString>& menuGroups();
inline constexpr int kExitGroup = 5;

const std::vector<MenuEntry>& menuEntries();

} // namespace ui
