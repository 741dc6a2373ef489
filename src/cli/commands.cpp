/*
 * Holds the single command table and the shared machinery the commands rely on. dispatch looks up
 * the first argument in the table and runs the matching function with the full argument list,
 * after handling help requests and passing the arguments through refuseOutdatedDatabase. Results
 * go to standard output through out, and messages go to standard error through err, which stays
 * silent once a requested stop has stopped the statements. usageError adds the command's usage
 * line from the same table, and exitOf maps service outcomes to exit codes. openWorkspace and
 * readSessionSettings open the payroll database and load the session for a command.
 */
#include "cli/commands.h"

#include "services/definitions/units.h"
#include "services/shell/database_service.h"
#include "services/shell/program_settings.h"
#include "services/shell/session_settings.h"

#include "cli/command_table.h"
#include "cli/worker_detail.h"
#include "services/shell/interruption.h"

#include <QTextStream>
#include <cstdio>

namespace cli {

namespace {

    // Each entry pairs a command name with its function, usage line and summary. dispatch and
    // usageError search from the top and stop at the first equal name, so names must stay unique.
    // Every function receives the whole argument list with the name at index 0, including
    // runTaxBaseWrite, which serves both tax-base entries. In the usage text only " | " outside
    // brackets separates alternatives. rates has three, while "[--unit BKOD | --staff
    // all|normal|contract]" in run stays one alternative, and "0|1|2" never splits.
    const Command kCommands[] = {
        { "init", runInit, "init --db PATH [--demo N]", "yeni bordro veritabanı oluşturur (N örnek işçi ile, en çok 30000)" },
        { "init-accounting", runInitAccounting, "init-accounting --db PATH [--vtsm 1|2]",
            "yeni muhasebe veritabanı oluşturur (2: tüm yıllar tek dosyada)" },
        { "run", runPayroll,
            "run --db PATH --year YYYY --month M [--unit BKOD | --staff all|normal|contract] [--yes]",
            "aylık maaş bordrosunu hesaplar ve kaydeder; kayıtlı ay --yes olmadan değiştirilmez" },
        { "print", runPrint,
            "print --db PATH --year YYYY --month M [--unit BKOD | --staff all|normal|contract] "
            "--form ÇIKTI --pdf FILE [--xlsx FILE] [--title T] [--worker PKAYNO] [--kind 1-5] [--pkayno N] [--harno N] "
            "[--list LİSTE] [--from GG.AA.YYYY --to GG.AA.YYYY] [--mode N] [--union SENKOD] [--order date|name] [--days G] "
            "[--tax-rate R] [--preparer AD] [--date GG.AA.YYYY] [--daily TUTAR] [--add-bonus] [--add-difference] [--add-overtime] [--add-education] "
            "[--acc-db PATH] [--yes]",
            "dönemin çıktısını PDF'e (ve çalışma kitabına) yazar; --pkayno ile (detail ya da short) işçinin --kind türündeki "
            "kayıtlı bordrosunu; bir işçinin, kaydın ya da tarih aralığının çıktıları (ayrıntı: çıktılar listesi) --year ve "
            "--month'u yalnızca verildiğinde alır, gerekli seçeneği eksik çıktı 2 ile reddedilir; var olan dosya --yes "
            "olmadan değiştirilmez" },
        { "rates", runRates,
            "rates list --db PATH [--year YYYY] | rates set --db PATH --year YYYY --half 1|2|3 --set SÜTUN=DEĞER ... | "
            "rates fetch --db PATH --year YYYY --half 1|2|3 --kind legal|tax [--host H] [--port N] [--meal TUTAR] [--dry-run]",
            "kanuni ve vergi oranlarını dönem dönem yazar (sekmeyle ayrılmış, başlık satırlı, ondalık nokta); bir dönemin "
            "sütunlarını yerinde değiştirir (satır yoksa ekler); dönemin oranlarını oran servisinden alır, ancak yanıt tam "
            "ve geçerliyse kaydeder (--meal olmadan YEMEK değişmez)" },
        { "rate-server", runRateServer, "rate-server --rates FILE [--port 1965] [--bind ADDR] [--cut-after N] [--silent]",
            "oran servisini bir rates list dosyasından yanıtlar (varsayılan 127.0.0.1), durdurulana dek; --cut-after ve "
            "--silent istemcileri denemek içindir" },
        { "types", runTypes, "types list --db PATH [--kind N|S] [--year YYYY] | types defaults --db PATH --kind N|S",
            "hesap tanımlarını yazar (KULLANILDI: yılın bordrolarında tutarı olan hesap); boş personel türüne "
            "varsayılan on dört hesabı oluşturur" },
        { "definitions", runDefinitions, "definitions export --db PATH --dir DIR | definitions import --db PATH --dir DIR [--yes]",
            "tanımları tablo başına bir dosyaya yazar; dosyalardan anahtarına göre günceller ya da ekler (silmez); "
            "--yes olmadan değişecek kayıtları yazar" },
        { "upgrade", runUpgrade, "upgrade --db PATH [--check]",
            "veritabanını programın sürümüne günceller (önce yedek alır); --check yalnızca bekleyen adımları yazar" },
        { "backup", runBackup, "backup --db PATH [--out FILE]",
            "veritabanının yedeğini alır (sunucudaki veritabanında FILE sunucunun diskindedir)" },
        { "restore", runRestore, "restore --backup FILE --db NEWPATH", "yedeği yeni bir veritabanına geri yükler" },
        { "units", runUnits, "units copy --db PATH --unit BKOD --name AD | units delete --db PATH --unit BKOD --yes",
            "birimi işçileri ve nakit tanımlarıyla kopyalar; bordrosu olmayan birimi siler" },
        { "wages", runWages,
            "wages list --db PATH [--unit BKOD] | wages simulate|apply --db PATH --year YYYY --month M [--unit BKOD[,BKOD..]] "
            "[--position UKOD[,UKOD..]] [--rate ORAN] [--amount TUTAR] [--floor TUTAR] [--pdf FILE] [--xlsx FILE] [--yes]",
            "yevmiye listesi; zammı ayın bordrosunda yazmadan dener (eski/yeni brüt, net, maliyet, aylık ve yıllık fark), "
            "apply --yes ile yeni yevmiyeleri yazar" },
        { "mapping", runMapping,
            "mapping rollover --db PATH --year YYYY [--accounting-db PATH] --yes | mapping list|standard|copy-year --db PATH "
            "--year YYYY --unit BKOD --kind 1|2|3|4|5|N|S|F|I [--staff 1|2|3] [--acc-db PATH] [--yes]",
            "önceki yılın nakit tanımlarını bütçe satırlarını yeni yıla eşleyerek taşır (Nakit Güncelle); bir birim ve türün "
            "nakit tanımlarını yazar, standart hesabı kurar (--staff 1 sürekli, 2 geçici, 3 sözleşmeli), önceki yıldan getirir" },
        { "overtime", runOvertime,
            "overtime create|hours|transfer|compute --db PATH --year YYYY --month M [--unit BKOD] [--file F] [--yes] "
            "[--no-insurance] [--insurance-month M]",
            "fazla mesai: ayın satırlarını oluşturur, saatleri dosyadan (PKAYNO, H.İçi, C.tesi, Pazar, Bayram) girer, "
            "bordroya aktarır, bordroyu hesaplar ve kaydeder" },
        { "bonus", runBonus,
            "bonus create|days|compute|export --db PATH --year YYYY --month M [--unit BKOD] [--file F] [--yes] "
            "[--no-insurance] [--no-unemployment] [--disability] [--insurance-month M] [--xlsx FILE]",
            "ikramiye: ayın satırlarını oluşturur, günleri dosyadan (PKAYNO, gün, kesinti) girer, bordroyu hesaplar "
            "ve kaydeder, çalışma kitabına yazar" },
        { "education", runEducation,
            "education amounts --db PATH --year YYYY [--set ilkokul|ortaokul|lise|universite=TUTAR ...] | education create "
            "--db PATH --year YYYY --month M --unit BKOD [--from-children --date GG.AA.YYYY] [--yes] | education counts --db PATH "
            "--year YYYY --month M --unit BKOD --file F | education compute --db PATH --year YYYY --month M [--unit BKOD] "
            "[--no-insurance] [--no-unemployment]",
            "eğitim yardımı: yılın okul düzeyi tutarlarını listeler ya da yazar, birimin ayının satırlarını oluşturur "
            "(--from-children: çocukların yaşından önerir), çocuk sayılarını dosyadan (PKAYNO, ilkokul, ortaokul, lise, "
            "üniversite, isteğe bağlı TUTAR) girer, bordroyu hesaplar ve kaydeder" },
        { "difference", runDifference,
            "difference create --db PATH --year YYYY --month M --unit BKOD --from M1 --to M2 [--days D] [--meal-days Y] [--yes] | "
            "difference amounts --db PATH --year YYYY --month M --unit BKOD --file F | difference compute --db PATH --year YYYY "
            "--month M [--unit BKOD] [--no-insurance] [--union var|yok|diger] [--meal-by-days]",
            "maaş farkı: iki maaş ayının farkından ayın fark kayıtlarını oluşturur (kaydı eksik personeli yazar), tutarları "
            "dosyadan (PKAYNO, CG, YG, YEVMIYE, YEMEK, KAZ1..KAZ10, KES1) girer, fark bordrosunu hesaplar ve kaydeder" },
        { "worker", runWorker,
            "worker add|set --db PATH --unit BKOD --pkayno N [--pkod KOD] [--set SÜTUN=DEĞER ...] | "
            "worker remove --db PATH --unit BKOD --pkayno N --yes | worker move --db PATH --unit BKOD --pkayno N --to BKOD2 | "
            "worker raise --db PATH --unit BKOD --rate ORAN [--column YEVMIYE|KAZDn] [--from-pkod KOD] | "
            "worker slots --db PATH --unit BKOD --slot n (--amount TUTAR|--wage|--switch E|H) [--pkod-from A --pkod-to Z] "
            "[--position KOD] | "
            "worker children --db PATH --pkayno N [--yes] | worker garnishment --db PATH --pkayno N [--year YYYY --month M] | "
            "worker payroll --db PATH --unit BKOD --pkayno N [--year YYYY --month M] [--net-to-gross --yes] [--pdf FILE "
            "[--preparer AD]] | worker detail --db PATH --pkayno N [--months 24] [--pdf FILE]",
            "işçinin birim kaydını ekler, değiştirir, siler ya da başka birime aktarır; birimin yevmiye ya da değişken "
            "kazançlarına yüzde artış yapar; kazanç sırasına tutar, yevmiye ya da Evet/Hayır aktarır (hepsi tek işlemde); "
            "çocuk sayıları (--yes: Güncelle, sayılar bordro bilgisine yazılır); icra toplamları ve İcra Kesintisi; "
            "ayın bordro hesabı, aylık bordronun kaydedeceği değerlerle (pasif işçi de hesaplanır; --net-to-gross: "
            "yevmiye net sözleşme ücretinden, --yes ile yazılır; --pdf: bordro çıktısı); personel detayı: kimlik, birim kayıtları, izin, icra, hizmet borcu ve çocuklarla son ayların bordroları (YIL, AY, TUR, GELTOP, KESTOP, NET, ISVEREN_MALIYETI; --pdf: Personel Detay çıktısı)" },
        { "registry", runRegistry,
            "registry import --db PATH --file F [--update] [--yes] | registry export --db PATH --file F [--unit BKOD] | "
            "registry delete --db PATH --pkayno N | registry nvi --db PATH --tckno T [--nvi-folder D] [--timeout S] [--yes] "
            "[--pkayno N --accept]",
            "sicil kayıtlarını birim satırlarıyla dosyadan aktarır (sekme ya da ; ile ayrılmış, başlıkta SICIL ve ISCBORBIL "
            "sütun adları; kayıtlı T.C.Kimlik No için --update, denetim hanesi tutmayan için --yes) ya da dosyaya yazar; hiçbir "
            "yerde kullanılmamış sicili siler; NVI kimlik sorgusunu yapar (--accept: yanıtı sicile aktarır ve kaydeder)" },
        { "sgk-declaration", runSgkDeclaration,
            "sgk-declaration --db PATH --year YYYY --month M [--unit BKOD] [--staff all|normal|contract] [--days N] "
            "[--add-bonus] [--add-education] [--law T] [--sub-employer T] [--reason T] [--folder DIR] [--pdf FILE]",
            "aylık sigorta bildirgesini SGKYOL (ya da DIR) altına yılAy[-N|-S].xlsx olarak yazar (--add-bonus: ayın "
            "ikramiyesi işçinin satırına bir kez eklenir); --pdf: AYLIK BİLDİRGE LİSTESİ" },
        { "bank-list", runBankList,
            "bank-list --db PATH --year YYYY --month M [--unit BKOD] [--mode 0|1|2] [--add-difference] [--add-overtime] "
            "[--add-bonus] [--add-education] --pdf FILE [--xlsx FILE]",
            "banka ödeme listesini (birim gruplu) PDF'e ve çalışma kitabına yazar; --mode 1 maaş, 2 fark, 0 tüm türler" },
        { "bank-file", runBankFile,
            "bank-file --db PATH --year YYYY --month M [--unit BKOD] [--mode 0|1|2] [--add-difference] [--add-overtime] "
            "[--add-bonus] [--add-education] [--payment-date GG.AA.YYYY] [--type 002] [--description T] [--free T] [--iban] [--merge F] "
            "[--folder DIR | --out F]",
            "kurumun banka dosya türündeki ödeme dosyasını yazar (varsayılan klasör BANYOL); yolu, satır sayısını ve toplamı yazar" },
        { "bank-mail", runBankMail, "bank-mail --db PATH --file F [--description T] --password-stdin",
            "dosyayı bankanın adreslerine (BMAIL) kurumun adresinden (MAIL, MHOST) gönderir; parola standart girdiden" },
        { "support-mail", runSupportMail,
            "support-mail --db PATH --message T [--subject T] [--file F] --password-stdin",
            "mesajı (ve dosyayı) Genel Tanımlar'daki destek adresine (DMAIL) kurumun adresinden (MAIL, MHOST) gönderir; "
            "parola standart girdiden" },
        { "list", runList,
            "list --db PATH --year YYYY --month M --list bank|staff|insurance|unemployment|union|special|garnishment|rent|tax|"
            "bonus|education|summary|pension|base|notice [--unit BKOD] [--staff all|permanent|contract] [--union SENKOD] [--add-bonus] [--add-education] "
            "[--add-difference] [--add-overtime] --pdf FILE [--xlsx FILE]",
            "ayın bordro listesini kurum türünün formuyla PDF'e (ve çalışma kitabına) yazar; kayıt sayısını ve toplamı yazar "
            "(notice: Personel Bildirimi, yalnızca kurum türü T; birden çok form tek PDF olur)" },
        { "union-list", runUnionList,
            "union-list --db PATH --from GG.AA.YYYY --to GG.AA.YYYY [--unit BKOD] [--union SENKOD] [--worker PKAYNO] "
            "[--order date|name] --pdf FILE [--xlsx FILE]",
            "tarih aralığındaki sendika kesintilerini listeler (satırların tarihi ayın 15'i)" },
        { "pension-list", runPensionList,
            "pension-list --db PATH --from GG.AA.YYYY --to GG.AA.YYYY [--unit BKOD] [--worker PKAYNO] [--order date|name] "
            "--pdf FILE [--xlsx FILE]",
            "tarih aralığındaki B.E.S. kesintilerini listeler, toplamıyla" },
        { "leave", runLeave,
            "leave add --db PATH --pkayno N --kind 1-4 --from GG.AA.YYYY --to GG.AA.YYYY --days X [--approval GG.AA.YYYY "
            "--number S] [--note T] | leave balance --db PATH --pkayno N [--year YYYY] | "
            "leave entitle --db PATH --unit BKOD --days X [--year YYYY] --yes | leave form --db PATH --harno H --pdf FILE | "
            "leave year --db PATH --unit BKOD --year YYYY | "
            "leave pay --db PATH --pkayno N --days G [--tax-rate R] [--year YYYY --month M] [--pdf FILE]",
            "izin: kayıt ekler (1 yıllık, 2 hastalık, 3 mazeret, 4 ücretsiz; gün 0,5-366), izin durumunu yazar, birimin "
            "aktif personeline yılın izin gününü (0-365) tek işlemde girer, izin formunu PDF'e yazar, birime yeni izin "
            "yılını 30 gün ve önceki yılın devriyle açar (var olanlara dokunmaz), son aylık bordrodan izin ücretini hesaplar" },
        { "voucher", runVoucher,
            "voucher preview|transfer --db PATH [--acc-db PATH] --year YYYY --month M --mode 1..8 [--unit BKOD] [--staff N|S] "
            "[--pdf FILE] [--yes] | voucher recover --db PATH [--acc-db PATH] [--year YYYY] | voucher words TUTAR",
            "otomatik nakit (ödeme emri): fiş satırlarını ve toplamları yazar (--unit 1-4 ve 8 türlerinde, --staff 5. türde; --pdf "
            "ödeme emri belgesi); muhasebeye aktarır ve bordroyu damgalar (aktarılmış bordro --yes ister); yarım kalmış "
            "aktarımı çözer; tutarı yazıyla yazar" },
        { "attendance", runAttendance,
            "attendance set --db PATH [--unit BKOD] --sg GÜN --cg GÜN --yg GÜN [--kg n=GÜN ...] | "
            "attendance import --db PATH --file F",
            "puantaj aktarma: birimin (yoksa tüm birimlerin) pasif olmayan satırlarına aynı günleri yazar, eksik gün "
            "nedenini siler; dosyadan (sekmeyle ayrılmış, başlıkta PKAYNO, BKOD ve SG, CG, YG, EGUNNDN, KG1..KG10) gün "
            "sayılarını girer; ikisi de tek işlemde" },
        { "service-debt", runServiceDebt,
            "service-debt list --db PATH --pkayno N | service-debt add --db PATH --pkayno N --total TUTAR --monthly TUTAR "
            "--start TARİH [--text AÇIKLAMA]",
            "hizmet borçlanması: devam eden kalemleri ve Toplam, Ödenen, Kalan tutarları yazar; yeni kalem ekler" },
        { "military-debt", runMilitaryDebt,
            "military-debt --db PATH --pkayno N (--days G | --from GG.AA.YYYY --to GG.AA.YYYY) --date GG.AA.YYYY "
            "[--daily TUTAR] [--instalments K --start YYYY/AA --yes] [--pdf FILE]",
            "askerlik borçlanması: gün × günlük kazanç (başvuru tarihinin yarıyılının sigorta alt ve üst sınırı arasında; "
            "verilmezse alt sınır) × borçlanma oranı; --instalments ile borcu K aylık taksitle hizmet borçlanması kalemi "
            "olarak kaydeder (--yes olmadan sorar)" },
        { "notification", runNotification, "notification --db PATH --year YYYY --month M",
            "personel bildirimi: geçen ayın personel sayısı, ay içinde giren ve çıkan, ödeme yapılacak personel, ayın "
            "tahakkuk toplamı ve ele geçen" },
        { "severance", runSeverance, "severance --db PATH --pkayno N --unit BKOD [--pdf FILE]",
            "kıdem tazminatı hesabı (son aylık bordro kaydından, çıkış tarihinin dönemindeki tavanla); --pdf ile "
            "KIDEM TAZMİNATI HESABI sayfası" },
        { "archive", runArchiveCommand,
            "archive --db PATH --year YYYY [--month M] [--unit BKOD] [--kind 1-5] [--worker PKAYNO] [--pdf FILE --form short|detail] "
            "[--xlsx FILE]",
            "maaş arşivi: seçimin satır sayısı ve toplamları; --pdf ile kısa ya da detaylı bordro, --xlsx ile arşiv dosyası" },
        { "archive-delete", runArchiveDeleteCommand, "archive-delete --db PATH --year YYYY --month M --unit BKOD [--kind 1-5] [--yes]",
            "birimin son bordro ayını (tür verilmezse maaş) siler; yevmiyesi kesilmiş ay silinmez; --yes olmadan soruyu yazar" },
        { "archive-pay", runArchivePayCommand,
            "archive-pay --db PATH --year YYYY [--month M] [--unit BKOD] [--kind 1-5] [--worker PKAYNO] --state 1|2 --number N "
            "--date GG.AA.YYYY",
            "seçimin tüm satırlarına ödeme durumu (1 Ödendi, 2 Ödenmedi), yevmiye no (1-32767) ve tarihi yazar (tek işlemde)" },
        { "history", runHistory, "history --db PATH --unit BKOD --worker PKAYNO [--year YYYY] [--month M] [--kind 1-5] [--pdf FILE]",
            "işçinin birimdeki geçmiş ay bilgileri (sekmeyle ayrılmış); --pdf ile İŞÇİ BORDROSU İCMALİ" },
        { "tax-base", runTaxBase, "tax-base --db PATH --year YYYY --worker PKAYNO",
            "işçinin yılın aylarına göre gelir vergisi matrahları ve Toplam Matrah" },
        { "tax-base-add", runTaxBaseWrite,
            "tax-base-add --db PATH --year YYYY --unit BKOD --worker PKAYNO --kind 1-5 --month M --base TUTAR [--exemption TUTAR]",
            "yalnızca matrah taşıyan bordro satırı ekler (Asgari Ücret verilmezse 0)" },
        { "tax-base-set", runTaxBaseWrite,
            "tax-base-set --db PATH --year YYYY --unit BKOD --worker PKAYNO --kind 1-5 --month M --base TUTAR [--exemption TUTAR]",
            "birimin o ay ve türdeki satırının matrahlarını düzeltir" },
        { "deductions", runDeductions, "deductions --db PATH --year YYYY --unit BKOD --worker PKAYNO",
            "yıllık kesinti listesi: aylara göre beş kesinti ve icra, yıl toplamları" },
        { "insured", runInsured, "insured --db PATH --pdf FILE [--xlsx FILE]",
            "sigortalı personel listesi (kişi başına bir satır; kurum türü K ise yalnız işçiler)" },
        { "settings", runSettings, "settings [--name] [--nviyol KLASÖR] [--acc-srv MAKİNA] [--acc-yol KLASÖR] [--acc-vtsm 1|2]",
            "kullanıcı ayarlarını ve veritabanı adlarını gösterir; --nviyol kimlik sorgu programının klasörünü, --acc-* muhasebe "
            "veritabanının ana makinasını, yolunu ve düzenini (1 her yıl ayrı, 2 tek veritabanı) yazar" },
    };

} // namespace

// The span covers the whole array, so every reader of commandTable sees exactly these commands in
// this order.
std::span<const Command> commandTable() { return kCommands; }

// A fresh stream on stdout per call. Qt::endl adds the newline and flushes, so each printout is
// written before any later err line.
void out(const QString& text)
{
    QTextStream s(stdout);
    s << text << Qt::endl;
}

void err(const QString& text)
{
    // A stopped command's own failure (the statement refused, a row named) is not the news: the stop
    // line is printed once at the end.
    if (services::stopRequested() && services::statementsStopped())
        return;
    // Otherwise the text goes to stderr with a newline and an immediate flush, as out does for
    // stdout.
    QTextStream s(stderr);
    s << text << Qt::endl;
}

// The usage line is found by name in the table, and a name not in it gets the problem alone.
// Either way the result is Usage, so callers can return it directly.
int usageError(const QString& command, const QString& problem)
{
    for (const Command& c : kCommands)
        if (command == QLatin1String(c.name)) {
            // The message is the problem, then on its own line "Kullanım: bordro-cli " and the
            // entry's usage text, so a bank-list error shows the whole bank-list usage.
            err(problem + QStringLiteral("\nKullanım: bordro-cli ") + QString::fromUtf8(c.usage));
            return Usage;
        }
    err(problem);
    return Usage;
}

int dispatch(const QStringList& args)
{
    // With no arguments, the overview is treated as an error message: it goes to stderr with exit
    // code Usage.
    if (args.isEmpty()) {
        err(overview());
        return Usage;
    }
    const QString& name = args.first();
    // Any of the three help spellings as the first argument goes to runHelp with the full list, so
    // "help COMMAND" and the other forms find their words from index 1.
    if (name == QLatin1String("help") || name == QLatin1String("--help") || name == QLatin1String("-h"))
        return runHelp(args);
    for (const Command& c : kCommands)
        if (name == QLatin1String(c.name)) {
            // --help anywhere among the arguments prints the command's help on stdout and exits Ok
            // before the database is checked or the command runs.
            if (args.contains(QStringLiteral("--help"))) {
                out(commandHelp(c));
                return Ok;
            }
            // Every command except help passes through this check first. It gets the full
            // arguments, and any result other than Ok is returned unchanged.
            if (const int refused = refuseOutdatedDatabase(args); refused != Ok)
                return refused;
            // The function gets args unchanged, command name included, and its return value is
            // dispatch's result.
            return c.run(args);
        }
    // An unknown name prints its message followed by the overview on stderr, with exit code Usage.
    err(QStringLiteral("%1: bilinmeyen komut\n\n").arg(name) + overview());
    return Usage;
}

// Done maps to Ok and Refused to Refused. Failed breaks out of the switch, and any value outside
// the three skips every case, so both end as Failed.
int exitOf(services::Outcome outcome)
{
    switch (outcome) {
    case services::Outcome::Done: return Ok;
    case services::Outcome::Refused: return Refused;
    case services::Outcome::Failed: break;
    }
    return Failed;
}

std::optional<services::Workspace> openWorkspace(const QString& path, bool withSettings)
{
    // The database is opened before payrollWorkspace is asked for. On failure the open result's
    // message is printed here, so callers only return Failed.
    const services::PayrollOpenResult opened = services::openPayrollDatabase(path);
    if (!opened.ok) {
        err(opened.message);
        return std::nullopt;
    }
    services::Workspace workspace = services::payrollWorkspace();
    // Session settings are read only on request; the bank commands pass false and load their own
    // settings instead.
    if (withSettings && !readSessionSettings(workspace))
        return std::nullopt;
    return workspace;
}

bool readSessionSettings(const services::Workspace& workspace)
{
    // TANIMOKU fills the workspace's session from the database. A non-empty error is printed, and
    // the caller gets false.
    if (const QString error = services::TANIMOKU(workspace, workspace.session()); !error.isEmpty()) {
        err(error);
        return false;
    }
    // The program user and usracik are set after TANIMOKU, so these are the values the session
    // keeps, whatever TANIMOKU loaded.
    workspace.session().usr = services::readProgramSettings().usr;
    workspace.session().usracik = QStringLiteral("bordro-cli");
    return true;
}

} // namespace cli
