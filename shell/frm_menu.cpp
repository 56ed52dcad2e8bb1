/*
 * Builds the actions of every popup menu and ties each one to a handler, most of which pass the
 * choice on to the main window. The main window is held by reference, so it must outlive this
 * object for as long as these actions can fire. Entries appear in each menu in the order the
 * constructor adds them. Several entries in different menus run the same main window method, and
 * the File and tray menus share one action, the pause item.
 */
#include "shell/frm_menu.h"

#include "shell/frm_main.h"

namespace tavro {

// Adds an entry to `menu` and connects its triggered signal to `handler`, with this object as the
// context, so the connection ends when the menu object is destroyed. The QMenu owns the new
// action, and the returned pointer is kept in a field.
template <class Handler>
QAction* frm_Menu::item(QMenu& menu, const QString& caption, Handler handler) {
    QAction* action = menu.addAction(caption);
    connect(action, &QAction::triggered, this, handler);
    return action;
}

frm_Menu::frm_Menu(frm_Main& main) : main_(main) {
    ppi_Copy = item(ppm_File, QStringLiteral("&Copy"), [this] { main_.ctrl_btn_Copy_Click(); });
    ppi_Clear = item(ppm_File, QStringLiteral("&Clear Selection"),
                     [this] { main_.ctrl_btn_Clear_Click(); });
    ppi_Reset = item(ppm_File, QStringLiteral("&Reset"), [this] { main_.ctrl_btn_Reset_Click(); });
    ppi_SelectAll =
        item(ppm_File, QStringLiteral("&Select All"), [this] { ppi_SelectAll_Click(); });
    ppi_SaveListAs =
        item(ppm_File, QStringLiteral("Save List As..."), [this] { main_.saveListAs(); });
    ppi_Undo = item(ppm_File, QStringLiteral("&Undo"), [this] { main_.undo(); });
    ppi_RestoreLastList =
        item(ppm_File, QStringLiteral("Restore &Last List"), [this] { main_.restoreLastList(); });
    ppi_HarvestFile =
        item(ppm_File, QStringLiteral("Harvest File..."), [this] { main_.harvestFile(); });
    // Created with no caption: showWatchingPaused(false) gives it its first text, the same way a
    // later pause or resume renames it.
    ppi_PauseWatching = item(ppm_File, QString(), [this] { main_.togglePauseWatching(); });
    showWatchingPaused(false);
    ppi_Exit = item(ppm_File, QStringLiteral("E&xit"), [this] { exitChosen(); });
    ppi_Copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    // Ctrl+X quits the program through this item; it does not cut.
    ppi_Exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    ppi_SaveListAs->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    ppi_Undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    ppi_HarvestFile->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));

    ppi_Titanium =
        item(ppm_Skins, QStringLiteral("Titanium"), [this] { main_.ppi_Titanium_Click(); });

    listCopy = item(menu_list_rt, QStringLiteral("&Copy"), [this] { main_.ctrl_btn_Copy_Click(); });
    listSelectAll =
        item(menu_list_rt, QStringLiteral("Select &All"), [this] { ppi_SelectAll_Click(); });
    listRemove = item(menu_list_rt, QStringLiteral("&Remove from List"),
                      [this] { main_.listRemove_Click(); });
    listClearSelection = item(menu_list_rt, QStringLiteral("C&lear Selection"),
                              [this] { main_.ctrl_btn_Clear_Click(); });
    listReset = item(menu_list_rt, QStringLiteral("R&eset / Clear All"),
                     [this] { main_.ctrl_btn_Reset_Click(); });
    // Parented to this object and added to no menu. With WidgetShortcut context, Delete fires it
    // only while a widget it has been added to has focus.
    listDelete = new QAction(QStringLiteral("Remove from List"), this);
    listDelete->setShortcut(QKeySequence(Qt::Key_Delete));
    listDelete->setShortcutContext(Qt::WidgetShortcut);
    connect(listDelete, &QAction::triggered, this, [this] { main_.listRemove_Click(); });

    h2use = item(ppm_Help, QStringLiteral("&Using TAVRO"), [this] { main_.h2use_Click(); });
    ppi_About = item(ppm_Help, QStringLiteral("&About..."), [this] { main_.ppi_About_Click(); });

    trayShow = item(menu_tray, QStringLiteral("Show / &Open"), [this] { showChosen(); });
    // The same action as in the File menu, so a caption set by showWatchingPaused shows in both
    // menus.
    menu_tray.addAction(ppi_PauseWatching);
    trayQuit = item(menu_tray, QStringLiteral("&Quit TAVRO"), [this] { quitChosen(); });
}

void frm_Menu::ppi_SelectAll_Click() {
    main_.selectAllItems();
}

void frm_Menu::showWatchingPaused(bool paused) {
    ppi_PauseWatching->setText(paused ? QStringLiteral("Resume &Watching")
                                      : QStringLiteral("&Pause Watching"));
}

void frm_Menu::exitChosen() {
    main_.close();
}

void frm_Menu::showChosen() {
    main_.restoreFromTray();
}

void frm_Menu::quitChosen() {
    main_.close();
}

}  // namespace tavro
