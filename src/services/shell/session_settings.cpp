/*
 * Reads the institution settings row and copies its values into the session. On a read error or a
 * missing row it returns a message before any field is touched.
 */
#include "services/shell/session_settings.h"

#include "db/institution_rows.h"

namespace services {

QString TANIMOKU(const QSqlDatabase& database, Session& s)
{
    db::Error error;
    const std::optional<db::InstitutionSettings> row = db::InstitutionRows(database).settings(error);
    if (!error.ok())
        return error.text();
    if (!row)
        return QStringLiteral("DİKKAT! Kurum tanımları (PTANIM) bulunamadı..");
    // An empty CYIL leaves the working year the session already holds. Every other field is
    // overwritten, whether it is empty or not.
    if (!row->cyil.isEmpty())
        s.calyil = row->cyil;
    s.kurum = row->kurum;
    s.tur = row->tur;
    s.fmdur = row->fmdur;
    s.ikdur = row->ikdur;
    s.ibortur = row->ibortur;
    s.sdur = row->sdur;
    s.sengver = row->sengver;
    s.fmsskmat = row->fmsskmat;
    s.oniz = row->oniz;
    s.udur = row->udur;
    s.izl = row->izl;
    s.ikesdur = row->ikesdur;
    s.hborkesdur = row->hborkesdur;
    s.asucistisna = row->asucistisna;
    s.ibkod = row->ibkod;
    s.iodemebkod = row->iodemebkod;
    s.gunsaat = row->gunsaat;
    s.mail = row->mail;
    s.bmail = row->bmail;
    s.nviusr = row->nviusr;
    s.nvipswd = row->nvipswd;
    return {};
}

} // namespace services
