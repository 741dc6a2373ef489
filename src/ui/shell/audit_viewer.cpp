/*
 * Shows the audit trail as a filterable grid. A date with the optional Devam box, a user, kind,
 * section, text and sort order form an AuditFilter, and every change to them reruns the query.
 * Showing the dialog calls refresh, which reloads the user and section choices, resets the combos
 * to their first entries and then queries once; m_filling keeps those resets from each firing a
 * query. query also shows the reason from auditTrailOffReason in a notice above the grid.
 * Selecting a row puts its full description in the memo, and both print paths build a report from
 * the rows now in the model.
 */
#include "ui/shell/audit_viewer.h"

#include "reports/shell/audit_list.h"
#include "ui/toolkit/report_preview.h"
#include "ui/toolkit/formats.h"
#include "ui/toolkit/grid.h"
#include "ui/toolkit/key_button.h"
#include "ui/toolkit/messages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace ui {

using services::AuditRow;

TFRMIZLEM::TFRMIZLEM(services::Workspace workspace, QWidget* parent)
    : GuardedDialog(parent)
    , m_workspace(std::move(workspace))
{
    setWindowTitle(QStringLiteral("KULLANICI  İZLEME"));
    m_date = new DateEdit(this);
    m_date->setDate(QDate::currentDate());
    m_date->setMaximumWidth(100);
    // The date field is watched for double-clicks, which eventFilter handles.
    m_date->installEventFilter(this);
    m_devam = new QCheckBox(QStringLiteral("Devam"), this);
    m_user = new QComboBox(this);
    m_kind = new QComboBox(this);
    // The kind choices are fixed and filled once here. Users and sections come from the workspace
    // and are reloaded by refresh.
    m_kind->addItems(services::auditKindChoices());
    m_section = new QComboBox(this);
    m_text = new QLineEdit(this);
    for (QComboBox* c : { m_user, m_kind, m_section })
        c->setMinimumWidth(130);

    auto* sortGroup = new QGroupBox(QStringLiteral("Sıralama"), this);
    m_sortTarih = new QRadioButton(QStringLiteral("Tarih"), sortGroup);
    m_sortKullanici = new QRadioButton(QStringLiteral("Kullanıcı"), sortGroup);
    m_sortKayitNo = new QRadioButton(QStringLiteral("Kayıt No"), sortGroup);
    m_sortTarih->setChecked(true);
    auto* sortLayout = new QVBoxLayout(sortGroup);
    for (QRadioButton* b : { m_sortTarih, m_sortKullanici, m_sortKayitNo })
        sortLayout->addWidget(b);

    auto* filterButton = new QPushButton(QStringLiteral("Süz"), this);
    filterButton->setAutoDefault(false);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(m_date);
    dateRow->addWidget(m_devam);
    dateRow->addStretch();
    auto* filters = new QFormLayout;
    filters->addRow(QStringLiteral("Tarih"), dateRow);
    filters->addRow(QStringLiteral("Kullanıcı"), m_user);
    filters->addRow(QStringLiteral("İşlem Türü"), m_kind);
    filters->addRow(QStringLiteral("Bölümü"), m_section);
    filters->addRow(QStringLiteral("Açıklama"), m_text);
    auto* top = new QHBoxLayout;
    top->addLayout(filters, 1);
    top->addWidget(sortGroup);
    top->addWidget(filterButton, 0, Qt::AlignBottom);

    const auto centred = Qt::AlignCenter;
    m_model = new ListModel<AuditRow>(
        { { QStringLiteral("Tarih"), [](const AuditRow& r) { return QVariant(r.tarih.toString(QStringLiteral("dd.MM.yyyy"))); }, centred },
            { QStringLiteral("Saat"), [](const AuditRow& r) { return QVariant(r.saat.toString(QStringLiteral("HH:mm:ss"))); }, centred },
            { QStringLiteral("İşlem Türü"), [](const AuditRow& r) { return QVariant(services::auditKindText(r.tur)); } },
            { QStringLiteral("Bölümü"), [](const AuditRow& r) { return QVariant(r.bolum); } },
            { QStringLiteral("Kullanıcı"), [](const AuditRow& r) { return QVariant(r.usr); } },
            { QStringLiteral("Adı Soyadı"), [](const AuditRow& r) { return QVariant(r.adsoy); } },
            { QStringLiteral("Kayıt No"), [](const AuditRow& r) { return QVariant(r.kayno1); }, Qt::AlignRight | Qt::AlignVCenter } },
        this);
    auto* gridGroup = new QGroupBox(QStringLiteral("KULLANICI İŞLEM LİSTESİ"), this);
    m_grid = readOnlyGrid(gridGroup);
    m_grid->setModel(m_model);
    m_grid->setColumnWidth(0, 90);
    m_grid->setColumnWidth(1, 70);
    m_grid->setColumnWidth(2, 90);
    m_grid->setColumnWidth(3, 100);
    m_grid->setColumnWidth(4, 90);
    // The name column (5) takes the spare width instead of the last column, so Kayıt No keeps its
    // set width of 70.
    m_grid->horizontalHeader()->setStretchLastSection(false);
    m_grid->horizontalHeader()->setSectionResizeMode(5, QHeaderView::Stretch);
    m_grid->setColumnWidth(6, 70);
    m_memo = new QPlainTextEdit(gridGroup);
    m_memo->setReadOnly(true);
    m_memo->setMaximumHeight(70);
    auto* gridLayout = new QVBoxLayout(gridGroup);
    m_notice = new QLabel(gridGroup);
    m_notice->setObjectName(QStringLiteral("trailNotice"));
    m_notice->setWordWrap(true);
    m_notice->setStyleSheet(QStringLiteral("color: #8a1c1c; font-weight: bold;"));
    m_notice->hide();
    gridLayout->addWidget(m_notice);
    gridLayout->addWidget(m_grid);
    gridLayout->addWidget(m_memo);

    auto* printButton = keyButton(QStringLiteral("F7- Yazdır"), this);
    auto* exitButton = keyButton(QStringLiteral("ESC-Çıkış"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(printButton);
    buttons->addWidget(exitButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(gridGroup, 1);
    layout->addLayout(buttons);
    resize(860, 560);

    // Every filter control reruns query through this guard, so changes made while refresh fills
    // the combos are ignored.
    auto requery = [this] {
        if (!m_filling)
            query();
    };
    for (QComboBox* c : { m_user, m_kind, m_section })
        connect(c, &QComboBox::currentIndexChanged, this, requery);
    connect(m_text, &QLineEdit::textChanged, this, requery);
    connect(m_devam, &QCheckBox::toggled, this, requery);
    for (QRadioButton* b : { m_sortTarih, m_sortKullanici, m_sortKayitNo })
        connect(b, &QRadioButton::toggled, this, [requery](bool on) {
            if (on)
                requery();
        });
    // Pressing Enter in the date field or the Süz button also requeries.
    connect(m_date, &QLineEdit::returnPressed, this, requery);
    connect(filterButton, &QPushButton::clicked, this, requery);
    // rowAt gives null for a row outside the model, and the memo is then emptied.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        const AuditRow* r = m_model->rowAt(i.row());
        m_memo->setPlainText(r ? r->acik : QString());
    });
    connect(printButton, &QPushButton::clicked, this, &TFRMIZLEM::printWithDialog);
    connect(exitButton, &QPushButton::clicked, this, [this] { closeWith(QDialog::Accepted); });
}

QRadioButton* TFRMIZLEM::sortButton(services::AuditSort sort) const
{
    switch (sort) {
    case services::AuditSort::Tarih: return m_sortTarih;
    case services::AuditSort::Kullanici: return m_sortKullanici;
    case services::AuditSort::KayitNo: return m_sortKayitNo;
    }
    // Reached only for a value outside the three listed, which falls back to date order.
    return m_sortTarih;
}

void TFRMIZLEM::showEvent(QShowEvent* event)
{
    GuardedDialog::showEvent(event);
    // Each time the dialog is shown, the choices are reloaded and the list is queried again.
    refresh();
}

bool TFRMIZLEM::eventFilter(QObject* watched, QEvent* event)
{
    // A double-click empties the date: no date condition until one is typed again.
    if (watched == m_date && event->type() == QEvent::MouseButtonDblClick) {
        m_date->clearDate();
        return true;
    }
    return GuardedDialog::eventFilter(watched, event);
}

void TFRMIZLEM::refresh()
{
    // Both reads are attempted even if the first fails. The user read's error is kept first, and
    // the section error is used only when the user read succeeded.
    m_filling = true;
    QString error;
    m_user->clear();
    m_user->addItems(services::auditUsers(m_workspace, &error));
    m_section->clear();
    QString sectionError;
    m_section->addItems(services::auditSections(m_workspace, &sectionError));
    if (error.isEmpty())
        error = sectionError;
    // Index 0 of each combo is restored while m_filling is set, so these resets do not each start
    // a query.
    m_user->setCurrentIndex(0);
    m_section->setCurrentIndex(0);
    m_kind->setCurrentIndex(0);
    m_filling = false;
    if (!error.isEmpty()) {
        // The lists could not be read; the query would fail the same way, so say it once.
        m_model->setRows({});
        m_memo->clear();
        messages().error(this, error);
        return;
    }
    query();
}

services::AuditFilter TFRMIZLEM::filter() const
{
    services::AuditFilter f;
    f.date = m_date->date();
    f.devam = m_devam->isChecked();
    f.user = m_user->currentText();
    f.kind = m_kind->currentText();
    f.section = m_section->currentText();
    f.text = m_text->text();
    // Kullanıcı and Kayıt No are tested first; with neither checked, the sort is by date.
    f.sort = m_sortKullanici->isChecked() ? services::AuditSort::Kullanici
        : m_sortKayitNo->isChecked()      ? services::AuditSort::KayitNo
                                          : services::AuditSort::Tarih;
    return f;
}

QString TFRMIZLEM::trailNotice() const { return m_notice->text(); }

void TFRMIZLEM::query()
{
    QString error;
    const QString off = services::auditTrailOffReason(m_workspace, &error);
    // The notice is visible only while the reason text is non-empty.
    m_notice->setText(off);
    m_notice->setVisible(!off.isEmpty());
    if (!error.isEmpty()) {
        messages().error(this, error);
        // The reason read's error is shown on its own and then cleared, so the same variable
        // reports only the row read below.
        error.clear();
    }
    // The memo is cleared before the rows are shown. Selecting the first row afterwards fills it
    // again through the row-change handler.
    m_model->setRows(services::auditRows(m_workspace, filter(), &error));
    m_memo->clear();
    if (!error.isEmpty())
        messages().error(this, error);
    else if (m_model->rowCount() > 0)
        m_grid->selectRow(0);
}

// Renders straight to the given printer without a dialog. printWithDialog hands the same kind of
// report to printReport instead.
void TFRMIZLEM::print(QPrinter& printer) const { reports::makeAuditList(m_model->rows())->render(printer); }

void TFRMIZLEM::printWithDialog()
{
    const std::unique_ptr<reports::Report> report = reports::makeAuditList(m_model->rows());
    printReport(*report, this, false);
}

} // namespace ui
