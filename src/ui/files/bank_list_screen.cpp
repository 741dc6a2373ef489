/*
 * Runs the bank payment list dialog. For a month, unit and mode it queries the paid workers
 * through services::SORGULA and shows them with a total; from that list it writes the bank file,
 * mails it, prints it or takes a worker off it. open keeps one dialog alive across calls. activate
 * reads the bank settings into m_settings, fills the units for the month, hides the options the
 * mode and file kind do not allow, and queries. Every query ends in DOSYAADI, which rebuilds the
 * target path from the request, and dosyaOlustur stores the written path in m_sendFile for GONDER
 * to send first.
 */
#include "ui/toolkit/progress_window.h"
#include "ui/files/bank_list_screen.h"

#include "reports/files/bank_file_writer.h"
#include "reports/files/bank_list_print.h"
#include "services/files/mail.h"
#include "services/shell/calendar.h"
#include "services/shell/startup.h"
#include "ui/definitions/institution_screen.h"
#include "ui/shell/small_dialogs.h"
#include "ui/toolkit/file_dialogs.h"
#include "ui/toolkit/formats.h"
#include "ui/toolkit/key_button.h"
#include "ui/toolkit/list_model.h"
#include "ui/toolkit/messages.h"
#include "ui/toolkit/report_preview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace ui {

using services::BankRow;

// The grid's rows; a row whose IBAN the file kind refused is shown in red until the list is rebuilt.
class TFRMBNLIST::Model : public ListModel<BankRow> {
public:
    using ListModel<BankRow>::ListModel;
    // Only the background role changes: a row flagged badIban gets a light red fill in every
    // column, and all other roles come from ListModel.
    QVariant data(const QModelIndex& index, int role) const override
    {
        const BankRow* r = rowAt(index.row());
        if (r && r->badIban && role == Qt::BackgroundRole)
            return QColor(0xf4, 0xb4, 0xb4);
        return ListModel<BankRow>::data(index, role);
    }
};

namespace {

    QString kindText(const QString& tur)
    {
        // Kind "1" reads as salary and "2" as bank; any other stored value is shown as it is.
        return tur == QLatin1String("1") ? QStringLiteral("Maaş") : tur == QLatin1String("2") ? QStringLiteral("Banka") : tur;
    }

    constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

} // namespace

TFRMBNLIST::TFRMBNLIST(services::Workspace workspace, QWidget* parent)
    : GuardedDialog(parent)
    , m_workspace(std::move(workspace))
    , m_session(m_workspace.session())
{
    setWindowTitle(QStringLiteral("BANKA LİSTESİ"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    layout->addLayout(top);

    m_unit = new QComboBox(this);
    m_unit->setMinimumWidth(260);
    m_month = new QComboBox(this);
    for (int m = 1; m <= 12; ++m)
        m_month->addItem(services::monthName(m), m);
    // Bank, branch and customer number come from the bank settings and are read-only here; type,
    // description and free text go into the file as typed.
    auto readOnly = [this] {
        auto* e = new QLineEdit(this);
        e->setReadOnly(true);
        return e;
    };
    m_bank = readOnly();
    m_branch = readOnly();
    m_customer = readOnly();
    m_type = new QLineEdit(QStringLiteral("002"), this);
    m_type->setMaximumWidth(60);
    m_description = new QLineEdit(QStringLiteral("MAAŞ ÖDEMELERİ"), this);
    m_paymentDate = new DateEdit(this);
    m_free = new QLineEdit(this);
    // The target path is a selectable label, set by DOSYAADI on every query and by the file
    // chooser.
    m_path = new QLabel(this);
    m_path->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* choose = new QToolButton(this);
    choose->setText(QStringLiteral("…"));
    choose->setToolTip(QStringLiteral("Dosya Seç"));

    top->addWidget(new QLabel(QStringLiteral(" Birimi"), this), 0, 0);
    top->addWidget(m_unit, 0, 1, 1, 3);
    top->addWidget(new QLabel(QStringLiteral(" İlgili Ay"), this), 0, 4);
    top->addWidget(m_month, 0, 5);
    top->addWidget(new QLabel(QStringLiteral("Banka Adı"), this), 1, 0);
    top->addWidget(m_bank, 1, 1);
    top->addWidget(new QLabel(QStringLiteral("Şube Kodu"), this), 1, 2);
    top->addWidget(m_branch, 1, 3);
    top->addWidget(new QLabel(QStringLiteral("Türü"), this), 1, 4);
    top->addWidget(m_type, 1, 5);
    top->addWidget(new QLabel(QStringLiteral("Açıklama"), this), 2, 0);
    top->addWidget(m_description, 2, 1, 1, 3);
    top->addWidget(new QLabel(QStringLiteral("Ödeme Tarihi"), this), 2, 4);
    top->addWidget(m_paymentDate, 2, 5);
    top->addWidget(new QLabel(QStringLiteral("Kurum Müşteri No"), this), 3, 0);
    top->addWidget(m_customer, 3, 1);
    top->addWidget(m_free, 3, 2, 1, 2);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(new QLabel(QStringLiteral(" Dosya Yeri :"), this));
    pathRow->addWidget(m_path, 1);
    pathRow->addWidget(choose);
    top->addLayout(pathRow, 4, 0, 1, 6);

    auto* options = new QHBoxLayout;
    m_difference = new QCheckBox(QStringLiteral("Maaş Farkı Ekle"), this);
    m_overtime = new QCheckBox(QStringLiteral("Mesai Ekle"), this);
    m_bonus = new QCheckBox(QStringLiteral("İkramiye Ekle"), this);
    m_education = new QCheckBox(QStringLiteral("Eğitim Yardımı Ekle"), this);
    m_merge = new QCheckBox(QStringLiteral("Birleştir"), this);
    m_iban = new QCheckBox(QStringLiteral("IBAN Yaz"), this);
    for (QCheckBox* b : { m_difference, m_overtime, m_bonus, m_education, m_merge, m_iban })
        options->addWidget(b);
    options->addStretch();
    layout->addLayout(options);

    m_model = new Model({ { QStringLiteral("Çalıştığı Birim"), [](const BankRow& r) { return QVariant(r.kurum); } },
                            { QStringLiteral("Maaş Türü"), [](const BankRow& r) { return QVariant(kindText(r.tur)); } },
                            { QStringLiteral("Banka Hesap No"), [](const BankRow& r) { return QVariant(r.bhn); } },
                            { QStringLiteral("Maaş Tutarı"), [](const BankRow& r) { return QVariant(moneyText(r.net)); }, kRight },
                            { QStringLiteral("Maaş Farkı"), [](const BankRow& r) { return QVariant(moneyText(r.fark)); }, kRight },
                            { QStringLiteral("Mesai"), [](const BankRow& r) { return QVariant(moneyText(r.mesai)); }, kRight },
                            { QStringLiteral("Adı Soyadı"), [](const BankRow& r) { return QVariant(r.adsoy); } } },
        this);
    m_grid = new QTableView(this);
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->setDefaultSectionSize(20);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* menu = new QMenu(this);
    menu->addAction(QStringLiteral("Listeden Çıkar"), this, &TFRMBNLIST::listedenCikar);
    connect(m_grid, &QWidget::customContextMenuRequested, this,
        [this, menu](const QPoint& p) { menu->exec(m_grid->viewport()->mapToGlobal(p)); });
    layout->addWidget(m_grid, 1);

    auto* bottom = new QHBoxLayout;
    m_totalLabel = new QLabel(this);
    m_totalLabel->setStyleSheet(QStringLiteral("font-weight: bold;"));
    bottom->addWidget(m_totalLabel);
    bottom->addStretch();
    for (const char* caption : { "Dosya Oluştur", "Gönder", " Yazdır", "Çıkış" }) {
        auto* b = keyButton(QString::fromUtf8(caption), this);
        // Buttons are kept by their exact caption, including the leading space of " Yazdır", and
        // button() looks them up the same way.
        m_buttons[QString::fromUtf8(caption)] = b;
        bottom->addWidget(b);
    }
    layout->addLayout(bottom);
    connect(m_buttons.at(QStringLiteral("Dosya Oluştur")), &QPushButton::clicked, this, &TFRMBNLIST::dosyaOlustur);
    connect(m_buttons.at(QStringLiteral("Gönder")), &QPushButton::clicked, this, &TFRMBNLIST::GONDER);
    connect(m_buttons.at(QStringLiteral(" Yazdır")), &QPushButton::clicked, this, &TFRMBNLIST::yazdir);
    connect(m_buttons.at(QStringLiteral("Çıkış")), &QPushButton::clicked, this, [this] { closeWith(QDialog::Accepted); });

    // The paid units differ by month, so a month change refills the unit list, which resets it to
    // TÜMÜ, before querying.
    connect(m_month, &QComboBox::activated, this, [this] {
        fillUnits();
        SORGULA();
    });
    connect(m_unit, &QComboBox::activated, this, &TFRMBNLIST::SORGULA);
    for (QCheckBox* b : { m_difference, m_overtime, m_bonus, m_education })
        connect(b, &QCheckBox::clicked, this, &TFRMBNLIST::SORGULA);
    // Only the four add-on options change the query; merging changes just the file name, so it
    // only rebuilds the path.
    connect(m_merge, &QCheckBox::clicked, this, &TFRMBNLIST::DOSYAADI);
    connect(choose, &QToolButton::clicked, this, &TFRMBNLIST::dosyaSec);

    // The settings page opens at the field named by the problem, and the folders are written out
    // only when the page is accepted.
    openSettings = [this](const services::BankSettingProblem& problem) {
        TFRMGENTAN settings(m_workspace, this);
        settings.showField(problem.column);
        if (settings.exec() == QDialog::Accepted)
            services::writeFolders(m_session);
    };
    // The prompt's password is returned whatever the prompt's result; GONDER treats an empty one
    // as a cancel.
    askPassword = [this](const QString& sender) {
        TFRMMSIFRE prompt(this);
        prompt.prepare(sender);
        prompt.exec();
        return prompt.password();
    };
    resize(980, 620);
}

TFRMBNLIST::~TFRMBNLIST() = default;

void TFRMBNLIST::open(services::Workspace workspace, int mode, QWidget* parent)
{
    // One dialog is kept in a QPointer. The first call builds it with its workspace and parent,
    // and later calls reuse it and ignore the ones passed; if the dialog is deleted the pointer
    // turns null and the next call builds a new one.
    static QPointer<TFRMBNLIST> kept;
    if (!kept)
        kept = new TFRMBNLIST(std::move(workspace), parent);
    kept->setMode(mode);
    kept->activate();
    kept->exec();
}

void TFRMBNLIST::setMode(int mode)
{
    // Out-of-range modes are clamped before the cast, e.g. 5 becomes 2 and -1 becomes 0.
    m_mode = static_cast<services::BankMode>(std::clamp(mode, 0, 2));
}

QPushButton* TFRMBNLIST::button(const QString& caption) const
{
    const auto found = m_buttons.find(caption);
    // An unknown caption gives nullptr.
    return found == m_buttons.end() ? nullptr : found->second;
}

QString TFRMBNLIST::fileFilter() const
{
    // A bdtur of a workbook kind gets the Excel filter; every other kind gets the text filter.
    return services::isWorkbookKind(services::bankFileKind(m_settings.bdtur)) ? QStringLiteral("Excel Dosyası (*.xls *.XLS)")
                                                                              : QStringLiteral("Metin Dosyası (*.txt *.TXT)");
}

bool TFRMBNLIST::settingsReady()
{
    const services::BankSettingProblem problem
        = services::bankSettingProblem(m_session.banyol, m_settings.sbkod, services::bankFileKind(m_settings.bdtur));
    // When settings are incomplete the clerk may jump to the named page, but false is returned
    // either way, so the action that asked stops and must be started again.
    if (problem.ok())
        return true;
    if (messages().ask(this, problem.message + QStringLiteral("\n\nGenel Tanımlar'ın \"%1\" sayfası \"%2\" alanında açılsın mı?")
                                                   .arg(problem.page, problem.field))) {
        openSettings(problem);
        // What was set there is read again; the list itself does not change.
        const services::Error e = services::bankSettings(m_workspace, m_settings);
        if (!e.ok())
            messages().error(this, e.text());
        // The fields and option boxes are refreshed from the re-read settings and the path is
        // rebuilt, since file kind and branch feed both.
        m_bank->setText(m_settings.ttba);
        m_customer->setText(m_settings.kmusno);
        m_branch->setText(m_settings.sbkod);
        applyOptionRules();
        DOSYAADI();
    }
    return false;
}

void TFRMBNLIST::dosyaSec()
{
    const int month = m_month->currentData().toInt();
    if (!settingsReady())
        return;
    // The month's folder is prepared before the dialog opens; a non-empty text from
    // prepareBankFolder is the reason it could not be.
    if (const QString e = services::prepareBankFolder(m_session.banyol, month); !e.isEmpty()) {
        messages().warning(this, e);
        return;
    }
    // An empty path suggests the month's folder under banyol, e.g. banyol/<month name>/; otherwise
    // the current path is offered again.
    const QString suggested = m_path->text().isEmpty()
        ? m_session.banyol + QLatin1Char('/') + services::monthName(month) + QLatin1Char('/')
        : m_path->text();
    const QString chosen = fileDialogs().saveFile(this, QStringLiteral("Banka Dosyasının Yeri"), suggested, fileFilter());
    // A cancelled dialog leaves the path as it was; a later query replaces a chosen path, because
    // DOSYAADI rewrites it.
    if (!chosen.isEmpty())
        m_path->setText(chosen);
}

void TFRMBNLIST::activate()
{
    const services::Error e = services::bankSettings(m_workspace, m_settings);
    // A settings read error is shown, and the screen carries on with whatever m_settings then
    // holds.
    if (!e.ok())
        messages().error(this, e.text());
    m_bank->setText(m_settings.ttba);
    m_customer->setText(m_settings.kmusno);
    m_branch->setText(m_settings.sbkod);
    const QDate today = QDate::currentDate();
    // The payment date defaults to the 15th of the current month.
    m_paymentDate->setDate(QDate(today.year(), today.month(), 15));
    // The session's month is clamped to 1–12 and turned into a combo index, e.g. 0 selects January
    // (index 0) and 13 selects December (index 11).
    m_month->setCurrentIndex(std::clamp(m_session.ay, 1, 12) - 1);
    fillUnits();
    applyOptionRules();
    // In All mode the description keeps what it held; other modes get a preset built from mode,
    // month and year.
    if (m_mode != services::BankMode::All)
        m_description->setText(services::presetDescription(m_mode, m_month->currentData().toInt(), m_session.calyil));
    SORGULA();
}

void TFRMBNLIST::applyOptionRules()
{
    const services::BankOptions shown = services::bankOptionsShown(m_mode, services::bankFileKind(m_settings.bdtur));
    const std::pair<QCheckBox*, bool> boxes[] = { { m_difference, shown.addDifference }, { m_overtime, shown.addOvertime },
        { m_bonus, shown.addBonus }, { m_education, shown.addEducation }, { m_merge, shown.merge }, { m_iban, shown.iban } };
    // A hidden box is also unchecked, so request never carries an option that the mode and file
    // kind do not show.
    for (const auto& [box, visible] : boxes) {
        if (!visible)
            box->setChecked(false);
        box->setVisible(visible);
    }
}

void TFRMBNLIST::fillUnits()
{
    services::Error e;
    const std::vector<db::CodeName> units = services::bankPaidUnits(m_workspace, m_month->currentData().toInt(), e);
    // An error is shown, but the combo is still filled with whatever units came back.
    if (!e.ok())
        messages().error(this, e.text());
    m_unit->clear();
    // m_unitCodes runs in step with the combo: entry 0 is TÜMÜ with code 0, and entry i+1 holds
    // the code of the i-th unit returned.
    m_unitCodes = { 0 };
    m_unit->addItem(QStringLiteral("TÜMÜ"));
    for (const db::CodeName& u : units) {
        // A unit without a name is listed by its code.
        m_unit->addItem(u.name.isEmpty() ? QString::number(u.code) : u.name);
        m_unitCodes.push_back(u.code);
    }
    m_unit->setCurrentIndex(0);
}

services::BankRequest TFRMBNLIST::request() const
{
    services::BankRequest r;
    r.year = m_session.calyil;
    r.month = m_month->currentData().toInt();
    const int at = m_unit->currentIndex();
    // Index 0 (TÜMÜ), no selection (-1) and an index past m_unitCodes all give unit 0.
    r.unit = at > 0 && at < static_cast<int>(m_unitCodes.size()) ? m_unitCodes[static_cast<size_t>(at)] : 0;
    r.mode = m_mode;
    r.options.addDifference = m_difference->isChecked();
    r.options.addOvertime = m_overtime->isChecked();
    r.options.addBonus = m_bonus->isChecked();
    r.options.addEducation = m_education->isChecked();
    r.options.merge = m_merge->isChecked();
    r.options.iban = m_iban->isChecked();
    return r;
}

void TFRMBNLIST::SORGULA()
{
    // The result replaces m_list as a whole; an error text is shown, yet its rows and total are
    // still displayed.
    m_list = services::SORGULA(m_workspace, m_settings, request());
    if (!m_list.error.isEmpty())
        messages().error(this, m_list.error);
    m_model->setRows(m_list.rows);
    m_grid->resizeColumnsToContents();
    m_totalLabel->setText(QStringLiteral("Toplam: %1   (%2 kişi)").arg(moneyText(m_list.total)).arg(m_list.rows.size()));
    DOSYAADI();
}

void TFRMBNLIST::DOSYAADI()
{
    const services::BankRequest r = request();
    // The path is rebuilt from month, unit, file kind, merge flag, customer number and type text,
    // replacing any path chosen by hand.
    m_path->setText(services::bankFileName(m_session.banyol, r.month, r.unit, services::bankFileKind(m_settings.bdtur),
        r.options.merge, m_customer->text(), m_type->text()));
}

void TFRMBNLIST::dosyaOlustur()
{
    // Cleared first, so any early return below leaves GONDER asking for a file instead of sending
    // an older one.
    m_sendFile.clear();
    const services::BankRequest r = request();
    const services::BankFileKind kind = services::bankFileKind(m_settings.bdtur);
    // The settings and the folder first: a file to merge is looked for in it.
    if (!settingsReady())
        return;
    if (const QString e = services::prepareBankFolder(m_session.banyol, r.month); !e.isEmpty()) {
        messages().warning(this, e);
        return;
    }
    if (r.options.merge) {
        // With merging on, the file to merge is picked from the month's folder; cancelling stops,
        // and the chosen file stays in m_mergeSource for later runs.
        const QString chosen = fileDialogs().openFile(this, QStringLiteral("Birleştirilecek Dosya"),
            m_session.banyol + QLatin1Char('/') + services::monthName(r.month), fileFilter());
        if (chosen.isEmpty())
            return;
        m_mergeSource = chosen;
    }
    reports::BankFileRequest q;
    // The file is written from m_list as last queried, so it holds exactly the rows the grid
    // shows.
    q.list = m_list;
    q.settings = m_settings;
    q.input.paymentDate = m_paymentDate->text();
    q.input.typeText = m_type->text();
    q.input.description = m_description->text();
    q.input.freeText = m_free->text();
    q.input.mergeSource = m_mergeSource;
    // visibleOnly keeps only the options the mode and file kind allow, whatever the boxes say.
    q.options = services::visibleOnly(r.options, m_mode, kind);
    q.year = r.year;
    q.month = r.month;
    // The target is the path label's text, whether DOSYAADI rebuilt it or the clerk picked it.
    q.target = m_path->text();
    // A paid worker without an account number is named before the file is written without him.
    if (const QStringList missing = services::missingAccountLines(m_list);
        !missing.isEmpty() && !messages().ask(this, missing.join(u'\n') + QStringLiteral("\n\nDosya bu işçiler olmadan oluşturulsun mu?")))
        return;
    // The bank's template is filled in place; any other file is replaced only when the clerk says so.
    const bool filledInPlace = kind == services::BankFileKind::HalkbankTemplate || kind == services::BankFileKind::ZiraatTemplate;
    // For other kinds, declining the replacement prompt stops before anything is written.
    if (!filledInPlace && !confirmReplacing(this, q.target))
        return;
    reports::BankFileResult result;
    {
        // The Excel kinds go through LibreOffice, which takes seconds; "İptal" stops it, nothing written.
        ProgressWindow window(this, QStringLiteral("Banka Dosyası"), true);
        // The progress scope is tied to the window only for the write, and both end with the block
        // before any message is shown.
        services::ProgressScope office(window.progress());
        result = reports::writeBankFile(q);
    }
    if (!result.badIbans.isEmpty()) {
        // Refused IBANs are marked in m_list even when the write failed, and the grid is reset so
        // those rows turn red.
        services::markBadIbans(m_list, kind, q.options.iban);
        m_model->setRows(m_list.rows);
    }
    if (!result.ok()) {
        messages().warning(this, result.error);
        return;
    }
    // Remembered only now: a file that failed half-way is never offered for sending.
    m_sendFile = result.path;
    messages().info(this, services::kBankFileDone);
}

void TFRMBNLIST::GONDER()
{
    // The file just written is sent first; with none, the clerk picks one from banyol, and
    // cancelling warns and stops.
    QString file = m_sendFile;
    if (file.isEmpty()) {
        file = fileDialogs().openFile(this, QStringLiteral("Gönderilecek Dosya"), m_session.banyol, fileFilter());
        if (file.isEmpty()) {
            messages().warning(this, services::kMailNoFile);
            return;
        }
    }
    // The mail settings are read again into a local copy, so changes made since activate are used,
    // and m_settings is not touched.
    db::BankSettings s;
    if (const services::Error e = services::bankSettings(m_workspace, s); !e.ok()) {
        messages().error(this, e.text());
        return;
    }
    services::BankMail m;
    m.host = s.mhost;
    m.sender = s.mail;
    // The session's institution name is preferred, with the settings' one used when it is empty.
    m.senderName = m_session.kurum.isEmpty() ? s.kurum : m_session.kurum;
    m.description = m_description->text();
    m.recipients = s.bmail;
    m.filePath = file;
    if (const QString refused = services::checkBankMail(m); !refused.isEmpty()) {
        // A missing description also moves the focus to the description field before the warning.
        if (refused == services::kMailNoDescription)
            m_description->setFocus();
        messages().warning(this, refused);
        return;
    }
    m.password = askPassword(m.sender);
    // An empty password, from a cancelled prompt or nothing typed, stops without a message.
    if (m.password.isEmpty())
        return;
    const QString e = services::sendBankMail(m);
    // Once the send returns, the password's characters in m are overwritten with nulls, whether it
    // failed or not.
    m.password.fill(QLatin1Char('\0'));
    if (!e.isEmpty()) {
        messages().error(this, e);
        return;
    }
    messages().info(this, services::kMailSent);
}

void TFRMBNLIST::yazdir()
{
    // The report prints m_list as shown, under the session's institution name or else the
    // settings' one, with the month name and working year as its period.
    auto report = reports::makeBankListReport(m_list, m_session.kurum.isEmpty() ? m_settings.kurum : m_session.kurum,
        m_month->currentText() + QLatin1Char(' ') + m_session.calyil);
    previewReport(*report, this);
}

void TFRMBNLIST::listedenCikar()
{
    const int at = m_grid->currentIndex().row();
    // The grid's current row indexes m_list.rows directly, because the model was last set from
    // them; with no current row nothing happens.
    if (at < 0 || at >= static_cast<int>(m_list.rows.size()))
        return;
    if (!messages().ask(this, services::kTakeOffQuestion))
        return;
    // The row is taken off by its pkayno, and the list is then queried again so the grid, the
    // total and the path follow.
    if (const QString e = services::takeOffBankList(m_workspace, m_list.rows[static_cast<size_t>(at)].pkayno); !e.isEmpty()) {
        messages().error(this, e);
        return;
    }
    SORGULA();
}

} // namespace ui
