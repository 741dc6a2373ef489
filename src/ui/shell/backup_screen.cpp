/*
 * Shows the workspace's database name, takes a backup of it on demand and lists the backups found
 * earlier for it. The constructor only builds the widgets, activate() fills the name and the list,
 * and takeBackup() runs the backup service under a progress window. After a successful backup,
 * takeBackup() writes the new file's path, size and time into the result labels and refills the
 * list. m_last keeps the latest result, failed or not, for lastBackup() to return.
 */
#include "ui/toolkit/progress_window.h"
#include "ui/shell/backup_screen.h"

#include "ui/toolkit/key_button.h"
#include "ui/toolkit/messages.h"

#include <QApplication>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QTableWidget>

namespace ui {

namespace {

    // Day.month.year with a 24-hour time; the result labels and the list both use it, so the same
    // moment reads the same in both places.
    const QString kTimeFormat = QStringLiteral("dd.MM.yyyy HH:mm:ss");

    // Bold and selectable with the mouse, so the user can copy a shown path or size.
    QLabel* valueLabel(QWidget* parent)
    {
        auto* l = new QLabel(parent);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        l->setStyleSheet(QStringLiteral("font-weight: bold;"));
        return l;
    }

} // namespace

// A negative size shows as a dash. Any other size is formatted in the Turkish locale with one
// decimal and 1024-based units, so 12,900,000 bytes gives 12,3 MB.
QString backupSizeText(qint64 bytes)
{
    if (bytes < 0)
        return QStringLiteral("-");
    return QLocale(QLocale::Turkish).formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

// Nothing is filled in here; activate() must run before the screen shows any data.
TFRMYEDEK::TFRMYEDEK(services::Workspace workspace, QWidget* parent)
    : GuardedDialog(parent)
    , m_workspace(std::move(workspace))
{
    setWindowTitle(QStringLiteral("VERİTABANI YEDEĞİ"));

    auto* top = new QFormLayout;
    m_database = valueLabel(this);
    top->addRow(QStringLiteral("Veritabanı:"), m_database);

    auto* result = new QGroupBox(QStringLiteral("Alınan Yedek"), this);
    auto* resultForm = new QFormLayout(result);
    m_path = valueLabel(result);
    m_path->setWordWrap(true);
    m_size = valueLabel(result);
    m_time = valueLabel(result);
    resultForm->addRow(QStringLiteral("Dosya:"), m_path);
    resultForm->addRow(QStringLiteral("Boyut:"), m_size);
    resultForm->addRow(QStringLiteral("Zaman:"), m_time);

    auto* earlierGroup = new QGroupBox(QStringLiteral("Önceki Yedekler"), this);
    // The table starts empty; fillList() sets the row count from the service's result.
    m_list = new QTableWidget(0, 3, earlierGroup);
    m_list->setHorizontalHeaderLabels({ QStringLiteral("Dosya"), QStringLiteral("Boyut"), QStringLiteral("Zaman") });
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->verticalHeader()->hide();
    // The file name column takes the spare width, and the size and time columns shrink to their
    // contents.
    m_list->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_list->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_list->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    auto* earlierLayout = new QVBoxLayout(earlierGroup);
    earlierLayout->addWidget(m_list);

    m_progress = new QLabel(this);
    m_backup = keyButton(QStringLiteral("F5-Yedek Al"), this);
    auto* exit = keyButton(QStringLiteral("ESC-Çıkış"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_progress, 1);
    buttons->addWidget(m_backup);
    buttons->addWidget(exit);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(result);
    layout->addWidget(earlierGroup, 1);
    layout->addLayout(buttons);
    resize(720, 440);

    connect(m_backup, &QPushButton::clicked, this, &TFRMYEDEK::takeBackup);
    // Escape closes the dialog as accepted, whether or not a backup was taken.
    connect(exit, &QPushButton::clicked, this, [this] { closeWith(QDialog::Accepted); });
}

// The database name and the list are read again on every call.
void TFRMYEDEK::activate()
{
    m_database->setText(m_workspace.databaseName());
    fillList();
}

void TFRMYEDEK::fillList()
{
    // Rows keep the order that earlierBackups returns. An empty result leaves the table with zero
    // rows.
    const std::vector<services::BackupFile> files = services::earlierBackups(m_workspace.databaseName());
    // The row count is set before any setItem call, so every index is in range; extra rows from an
    // earlier fill are dropped.
    m_list->setRowCount(static_cast<int>(files.size()));
    for (int i = 0; i < static_cast<int>(files.size()); ++i) {
        const services::BackupFile& f = files[static_cast<size_t>(i)];
        m_list->setItem(i, 0, new QTableWidgetItem(QFileInfo(f.path).fileName()));
        auto* size = new QTableWidgetItem(backupSizeText(f.size));
        size->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_list->setItem(i, 1, size);
        m_list->setItem(i, 2, new QTableWidgetItem(f.time.toString(kTimeFormat)));
        // The cell shows only the file name, so the full path goes in the tooltip.
        m_list->item(i, 0)->setToolTip(f.path);
    }
    // The table-wide tooltip is set only here and never cleared, so it stays once a server
    // database has been shown.
    if (services::backupsOnServer(m_workspace.databaseName()))
        m_list->setToolTip(QStringLiteral("Sunucudaki veritabanının yedekleri sunucunun diskindedir."));
}

void TFRMYEDEK::takeBackup()
{
    // The button stays disabled until the service call returns and the progress window has closed.
    m_backup->setEnabled(false);
    m_progress->setText(QStringLiteral("Yedek alınıyor..."));
    {
        // The service reports each table as it goes. A backup is not stopped half-way: its file is
        // only kept once complete, but the database server finishes its pass either way.
        ProgressWindow window(this, QStringLiteral("Yedekleme"), false);
        // Each progress line is cut to 80 characters and shown under a fixed heading. The progress
        // window is a local in this block, so it is destroyed before any error message opens.
        m_last = services::takeBackup(m_workspace, {}, [&](const QString& line) {
            window.update(QStringLiteral("Yedek alınıyor...\n") + line.left(80), 0, 0);
        });
    }
    m_progress->clear();
    m_backup->setEnabled(true);
    // On failure the result labels keep the previous successful backup's values, but m_last now
    // holds the failed result.
    if (!m_last.ok) {
        messages().error(this, m_last.message);
        return;
    }
    m_path->setText(m_last.path);
    m_size->setText(backupSizeText(m_last.size));
    m_time->setText(m_last.time.toString(kTimeFormat));
    // The list is refilled so the new file appears among the earlier backups.
    fillList();
}

} // namespace ui
