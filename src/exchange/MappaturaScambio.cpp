/*
 * Pure functions over the mapping list used by the table exchange. CampoMostrato and
 * CampoDaMostrato convert between table fields and shown names, and ColonneScambio uses the second
 * to turn each mapping row back into a field index. The editing functions keep the list from ever
 * being empty: a single blank row stands for a cleared list.
 */
#include "exchange/MappaturaScambio.h"

#include "foundations/Archivi.h"
#include "foundations/Tabelle.h"

namespace brelta {

namespace {

// The closed list: TabellaOfferta accepts no other register table.
const QStringList& tabelleAnagraficheOfferte()
{
    static const QStringList t{QStringLiteral("Categoria"), QStringLiteral("Giudice"), QStringLiteral("Livello"),
                               QStringLiteral("Societa"), QStringLiteral("Specialita")};
    return t;
}

bool rigaVuota(const QString& riga) { return riga.trimmed().isEmpty(); }

} // namespace

QStringList TabelleOfferte(const QString& suffisso)
{
    // The leading empty item comes first; the suffix is appended as given.
    QStringList t{QString(), ModelloAtleti + suffisso};
    t << tabelleAnagraficheOfferte();
    return t;
}

QString TabellaOfferta(const QString& nome, const QString& suffisso)
{
    const QString atleti = NomeTabellaProgrammaStagione(ModelloAtleti, suffisso);
    // The athletes' table matches regardless of letter case; when no name can be resolved it is
    // empty and never matches.
    if (!atleti.isEmpty() && nome.compare(atleti, Qt::CaseInsensitive) == 0)
        return atleti;
    QString canonica;
    // The name must have no surrounding blanks, and its canonical spelling must be in the offered
    // list.
    if (TabellaAnagraficaValida(nome, &canonica) && nome == nome.trimmed()
        && tabelleAnagraficheOfferte().contains(canonica))
        return canonica;
    return QString();
}

bool TabellaAtleti(const QString& tabella)
{
    // "Atleta_" on its own does not count as the athletes' table.
    return tabella.startsWith(ModelloAtleti, Qt::CaseInsensitive) && tabella.size() > ModelloAtleti.size();
}

QString CampoMostrato(const QString& campo)
{
    if (campo.compare(QLatin1String("AtlCodice"), Qt::CaseInsensitive) == 0)
        return CampoTessera;
    if (campo.compare(QLatin1String("AtlDescrizione"), Qt::CaseInsensitive) == 0)
        return CampoCognome;
    // "CatDescrizione" gives "Descrizione"; a name of three characters or fewer gives "".
    return campo.mid(3);
}

QString CampoDaMostrato(const QString& tabella, const QString& mostrato)
{
    QString resto = mostrato;
    if (mostrato == CampoTessera)
        resto = QStringLiteral("Codice");
    else if (mostrato == CampoCognome)
        resto = QStringLiteral("Descrizione");
    // Any table's prefix is used: "Cognome" on "Atleta_X" gives "AtlDescrizione", and "Tessera" on
    // "Societa" gives "SocCodice".
    return tabella.left(3) + resto;
}

QStringList CampiPossibili(const QStringList& campi, bool primoNumerato, const QString& modo)
{
    QStringList possibili;
    // On import with a numbered first field, fields [SocCodice, SocDescrizione] give
    // ["Descrizione", NonGestire].
    const int primo = (modo == QLatin1String("I") && primoNumerato) ? 1 : 0;
    for (int i = primo; i < campi.size(); ++i)
        possibili << CampoMostrato(campi[i]);
    possibili << NonGestire;
    return possibili;
}

QStringList MappaturaVuota() { return {QString()}; }

void AggiungiCampo(QStringList& mappatura, const QString& campo)
{
    // The duplicate test is exact and case-sensitive; NonGestire can repeat, so several columns
    // can be skipped.
    if (campo == NonGestire || !mappatura.contains(campo))
        mappatura << campo;
    // The blank first row goes only when another row is there, so adding to [""] leaves [campo].
    if (mappatura.size() > 1 && rigaVuota(mappatura.first()))
        mappatura.removeFirst();
}

void AggiungiTuttiICampi(QStringList& mappatura, const QStringList& possibili)
{
    // The bound i + 1 leaves out the last entry, the closing NonGestire; an empty list adds
    // nothing.
    for (int i = 0; i + 1 < possibili.size(); ++i)
        AggiungiCampo(mappatura, possibili[i]);
}

QString TogliCampo(QStringList& mappatura, int riga)
{
    if (riga < 0 || riga >= mappatura.size())
        return QString();
    const QString testo = mappatura.takeAt(riga);
    // Restores the one-row minimum.
    if (mappatura.isEmpty())
        mappatura = MappaturaVuota();
    return testo;
}

void InserisciCampo(QStringList& mappatura, int riga, const QString& testo)
{
    // The blank row is replaced rather than pushed down.
    if (mappatura.size() == 1 && rigaVuota(mappatura.first())) {
        mappatura.first() = testo;
        return;
    }
    // The row is clamped: -3 puts the text first, and 10 on a three-row list appends it.
    mappatura.insert(qBound(0, riga, int(mappatura.size())), testo);
}

void EliminaCampo(QStringList& mappatura, int riga)
{
    if (riga < 0 || riga >= mappatura.size())
        return;
    mappatura.removeAt(riga);
    if (mappatura.isEmpty())
        mappatura = MappaturaVuota();
}

bool MappaturaCompleta(const QStringList& mappatura)
{
    // An empty list also counts as incomplete.
    return !mappatura.isEmpty() && !rigaVuota(mappatura.first());
}

QList<int> ColonneScambio(const QStringList& mappatura, const QString& tabella, const QStringList& campi)
{
    QList<int> colonne;
    colonne.reserve(mappatura.size());
    for (const QString& riga : mappatura) {
        int indice = -1;
        if (riga != NonGestire && !rigaVuota(riga)) {
            const QString nome = CampoDaMostrato(tabella, riga);
            for (int i = 0; i < campi.size(); ++i)
                if (campi[i].compare(nome, Qt::CaseInsensitive) == 0) {
                    indice = i;
                    break;
                }
        }
        colonne << indice;
    }
    return colonne;
}

} // namespace brelta
