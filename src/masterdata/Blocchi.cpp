/*
 * Builds the editor description for the BlocchiAtleta table and the helpers the podium-blocks
 * window uses with a ControlloreEditor. SerialeDaCaselle turns three date boxes into a day serial.
 * ConfrontoBlocchi picks an in-memory row comparator for each column. ApplicaFiltriBlocchi turns
 * the window's filter choices into named list filters. The description is plain data that
 * ControlloreEditor reads to build its SQL and list texts. Filters set here only take effect at
 * the controller's next list load, and the comparators hold the controller by reference, so they
 * must not outlive it.
 */
#include "masterdata/Blocchi.h"
#include "foundations/Archivi.h"
#include "foundations/Valori.h"
#include "masterdata/ControlloreEditor.h"

namespace brelta {

DescrizioneEditor DescrizioneBlocchi()
{
    // Only the first two fields, name and notes, are boxes (caselle = 2). The other four are
    // hidden fields that appear only as list columns.
    DescrizioneEditor d;
    d.nomeForm = QStringLiteral("BlocchiAtl");
    d.tabella = QStringLiteral("BlocchiAtleta");
    d.descrizioneDato = QStringLiteral("l BLOCCO");
    d.titolo = QStringLiteral("GESTIONE BLOCCHI PODIO DEGLI ATLETI");
    d.larghezzaMinima = 11310;
    d.altezzaMinima = 4800;

    CampoTabella nome;
    nome.nome = QStringLiteral("AtlDescrizione");
    nome.etichetta = QStringLiteral("Nominativo");
    nome.larghezzaMassima = 40;
    nome.maiuscolo = true;
    nome.larghezzaCasella = 5280;
    nome.intestazione = QStringLiteral("NOMINATIVO");
    nome.larghezzaColonna = 5280;
    CampoTabella note;
    note.nome = QStringLiteral("AtlNote");
    note.etichetta = QStringLiteral("Note");
    note.larghezzaMassima = 20;
    note.maiuscolo = true;
    note.larghezzaCasella = 2640;
    note.intestazione = QStringLiteral("NOTE");
    note.larghezzaColonna = 2640;
    note.colonna = 1;
    CampoTabella nascita;
    nascita.nome = QStringLiteral("AtlNascita");
    nascita.valore = TipoValore::Intero;
    nascita.visibile = false;
    nascita.intestazione = QStringLiteral("NASCITA");
    nascita.larghezzaColonna = 1300;
    nascita.allineamento = Allineamento::CentroCentro;
    // The birth value is stored as an integer day serial and listed as date text, so the list
    // shows a date while the row keeps the number.
    nascita.testoElenco = [](const QVariant& v) { return TestoData(NumeroDa(ValoreCampo(v)).valore.reale()); };
    CampoTabella societa;
    societa.nome = QStringLiteral("AtlSocieta");
    societa.valore = TipoValore::Intero;
    societa.visibile = false;
    societa.scritto = false;   // the club never changes here
    societa.intestazione = QStringLiteral("SOCIETA'");
    societa.larghezzaColonna = 3200;
    // The club is listed by its description. A value that is not a number becomes club 0.
    societa.testoElenco = [](const QVariant& v) { return DescrizioneSocieta(NumeroCome<qint32>(ValoreCampo(v), 0)); };
    CampoTabella settore;
    settore.nome = QStringLiteral("AtlSettore");
    settore.visibile = false;
    settore.intestazione = QStringLiteral("SETT");
    settore.larghezzaColonna = 640;
    settore.allineamento = Allineamento::CentroCentro;
    CampoTabella categoria;
    categoria.nome = QStringLiteral("AtlCategoria");
    categoria.visibile = false;
    categoria.intestazione = QStringLiteral("CAT");
    categoria.larghezzaColonna = 440;
    categoria.allineamento = Allineamento::CentroCentro;
    // This order fixes the value indexes used elsewhere (value index = field index + 1). For
    // example, nascita is field 2, so its value index is 3, which is CampoNascita; societa is
    // field 3, which gives CampoSocietaBlocco = 4.
    d.campi = {nome, note, nascita, societa, settore, categoria};
    d.caselle = 2;
    // The key is box 1, the name. With CampoIdentificativo, ControlloreEditor::memorizza does not
    // fall back to the highest rowid when several rows share a name.
    d.regola = RegolaChiave::CampoIdentificativo;
    d.chiave = {1};
    d.caratteriChiave = false;
    // The list is narrowed by a LIKE on every searchable box that holds text, not only on the sort
    // column.
    d.ricerca = RicercaElenco::SuTutteLeCaselle;
    d.colonnaOrdine = 0;
    d.ordineSecondario = 0;
    d.primaCasella = 1;
    d.ultimaCasella = 5;          // the three date boxes Txt(3)..Txt(5) belong to the window
    d.casellaDopoChiave = 0;      // loading a row moves no focus
    d.casellaRicercaChiave = 0;   // no lookup on leaving a box
    // With no insert allowed, memorizza writes only the row that was loaded. If that row no longer
    // matches its key, memorizza fails with "la riga non esiste più".
    d.consentiInserimento = false;
    return d;
}

std::optional<qint32> SerialeDaCaselle(const QString& giorno, const QString& mese, const QString& anno)
{
    // Each part is trimmed and joined with slashes before parsing. For example, " 5", "3" and
    // "1990" become "5/3/1990".
    const QString testo = giorno.trimmed() + QLatin1Char('/') + mese.trimmed() + QLatin1Char('/') + anno.trimmed();
    const std::optional<double> d = LeggiData(testo);
    if (!d)
        return std::nullopt;
    // The parsed value is a double; rounding gives the nearest whole day serial.
    return qint32(qRound(*d));
}

std::function<bool(int, int)> ConfrontoBlocchi(const ControlloreEditor& c, int campo, bool crescente)
{
    // Turns a three-way comparison into the "comes before" answer for the chosen direction. In
    // descending order, a positive comparison (first is greater) counts as before.
    auto verso = [crescente](int confronto) { return crescente ? confronto < 0 : confronto > 0; };
    // campo is a field index, so the value-index constants are reduced by one. The club column
    // compares the listed club description, untrimmed and case-sensitive.
    if (campo == CampoSocietaBlocco - 1)
        return [&c, campo, verso](int a, int b) {
            return verso(QString::compare(c.testoCella(a, campo), c.testoCella(b, campo), Qt::CaseSensitive));
        };
    if (campo == CampoNascita - 1)
        return [&c, campo, verso](int a, int b) {
            // Birth compares the stored serials rather than the date texts, so the order is
            // chronological whatever the date text looks like.
            const double x = NumeroDa(ValoreCampo(c.riga(a).at(campo))).valore.reale();
            const double y = NumeroDa(ValoreCampo(c.riga(b).at(campo))).valore.reale();
            return verso(x < y ? -1 : x > y ? 1 : 0);
        };
    // Every other column compares its listed text, trimmed and ignoring case.
    return [&c, campo, verso](int a, int b) {
        return verso(QString::compare(c.testoCella(a, campo).trimmed(), c.testoCella(b, campo).trimmed(),
                                      Qt::CaseInsensitive));
    };
}

void ApplicaFiltriBlocchi(ControlloreEditor& c, const FiltriScelti& f)
{
    using C = ControlloreEditor::Confronto;
    // A choice that is present replaces any filter of the same name. An absent one removes it, so
    // an earlier choice never lingers into the next load.
    auto imposta = [&c](const char* nome, bool presente, const ControlloreEditor::Filtro& filtro) {
        if (presente)
            c.impostaFiltro(QString::fromLatin1(nome), filtro);
        else
            c.rimuoviFiltro(QString::fromLatin1(nome));
    };
    // The filter value is built even when there is no choice; value_or(0) only fills it, and
    // imposta then discards it.
    imposta(FiltriBlocchi::Nascita, f.nascita.has_value(), {QStringLiteral("AtlNascita"), C::Uguale, f.nascita.value_or(0)});
    imposta(FiltriBlocchi::Societa, f.societa.has_value(), {QStringLiteral("AtlSocieta"), C::Uguale, f.societa.value_or(0)});
    // "Blocked only" applies just when no sector is chosen, since a chosen sector is already a
    // stricter match. Comparing against a single blank drops rows whose sector is empty or one
    // blank.
    imposta(FiltriBlocchi::Bloccati, f.bloccati && f.settore.isEmpty(),
            {QStringLiteral("AtlSettore"), C::Maggiore, QStringLiteral(" ")});
    imposta(FiltriBlocchi::Settore, !f.settore.isEmpty(), {QStringLiteral("AtlSettore"), C::Uguale, f.settore});
    imposta(FiltriBlocchi::Categoria, !f.categoria.isEmpty(),
            {QStringLiteral("AtlCategoria"), C::Uguale, f.categoria});
}

} // namespace brelta
