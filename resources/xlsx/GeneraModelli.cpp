// Makes the registration workbook templates "Iscrizioni_Base.xlsx" and
// "Iscrizioni_Team.xlsx" in the folder given as the only argument. Both carry the heading
// area "Titolo" (two rows of five cells, filled by the workbook generation) and the data
// sheet "MODULO INDIVIDUALI" laid out for the built-in import layout "INDIVIDUALE": header
// row 4 with "TESSERA" in column B, data from row 5, columns team, card, name, category,
// birth date, and the error column F that the import writes. A second sheet shows how the
// rows are filled in.
#include <xlsxwriter.h>

#include <cstdio>
#include <string>

namespace {

// Data starts at row 5, so the blank formatted cells cover sheet rows 5 to 304.
constexpr int RigheDati = 300;  // rows of the data sheet drawn ready to fill

// Cell formats shared by both sheets. The pointers belong to the workbook they were added to and
// stay valid until workbook_close.
struct Formati {
    lxw_format* etichetta;
    lxw_format* titolo;
    lxw_format* nota;
    lxw_format* intestazione;
    lxw_format* testo;
    lxw_format* data;
    lxw_format* errore;
    lxw_format* grande;
};

// Adds each format to wb, so the returned pointers are good only for that workbook.
Formati formati(lxw_workbook* wb)
{
    Formati f{};
    f.etichetta = workbook_add_format(wb);
    format_set_bold(f.etichetta);
    format_set_align(f.etichetta, LXW_ALIGN_RIGHT);
    format_set_font_color(f.etichetta, 0x1F3864);

    f.titolo = workbook_add_format(wb);
    format_set_bold(f.titolo);
    format_set_font_color(f.titolo, 0xC00000);
    format_set_bottom(f.titolo, LXW_BORDER_THIN);
    // The "@" number format marks these cells as text, so values typed into them are not turned
    // into numbers or dates.
    format_set_num_format(f.titolo, "@");

    f.nota = workbook_add_format(wb);
    format_set_italic(f.nota);
    format_set_font_color(f.nota, 0x595959);

    f.intestazione = workbook_add_format(wb);
    format_set_bold(f.intestazione);
    format_set_bg_color(f.intestazione, 0xDDEBF7);
    format_set_border(f.intestazione, LXW_BORDER_THIN);
    format_set_align(f.intestazione, LXW_ALIGN_CENTER);
    format_set_align(f.intestazione, LXW_ALIGN_VERTICAL_CENTER);
    format_set_text_wrap(f.intestazione);

    f.testo = workbook_add_format(wb);
    format_set_border(f.testo, LXW_BORDER_HAIR);
    format_set_num_format(f.testo, "@");

    f.data = workbook_add_format(wb);
    format_set_border(f.data, LXW_BORDER_HAIR);
    // Birth dates show as day/month/year, matching the gg/mm/aaaa in the header text.
    format_set_num_format(f.data, "dd/mm/yyyy");
    format_set_align(f.data, LXW_ALIGN_CENTER);

    f.errore = workbook_add_format(wb);
    format_set_font_color(f.errore, 0xC00000);
    format_set_bg_color(f.errore, 0xF2F2F2);
    format_set_border(f.errore, LXW_BORDER_HAIR);

    f.grande = workbook_add_format(wb);
    format_set_bold(f.grande);
    format_set_font_size(f.grande, 13);
    return f;
}

// Column widths for A to F. Both sheets share them so the example lines up with the data sheet.
void colonne(lxw_worksheet* ws)
{
    worksheet_set_column(ws, 0, 0, 12, nullptr);
    worksheet_set_column(ws, 1, 1, 16, nullptr);
    worksheet_set_column(ws, 2, 2, 36, nullptr);
    worksheet_set_column(ws, 3, 3, 22, nullptr);
    worksheet_set_column(ws, 4, 4, 18, nullptr);
    worksheet_set_column(ws, 5, 5, 44, nullptr);
}

// Writes the six header cells at zero-based row riga. Row 3 is the sheet's row 4, and column index
// 1 is B, where the import layout expects TESSERA.
void intestazioni(lxw_worksheet* ws, int riga, const Formati& f, bool squadre)
{
    worksheet_set_row(ws, riga, 30, nullptr);
    worksheet_write_string(ws, riga, 0, squadre ? "SQUADRA (A, B, C ...)" : "SQUADRA", f.intestazione);
    worksheet_write_string(ws, riga, 1, "TESSERA", f.intestazione);
    worksheet_write_string(ws, riga, 2, "COGNOME E NOME", f.intestazione);
    worksheet_write_string(ws, riga, 3, "CATEGORIA", f.intestazione);
    worksheet_write_string(ws, riga, 4, "DATA DI NASCITA (gg/mm/aaaa)", f.intestazione);
    worksheet_write_string(ws, riga, 5, "ERRORI (a cura della segreteria)", f.intestazione);
}

// Builds the data sheet in order: heading labels and empty formatted cells, a note, the header,
// RigheDati blank rows, then the defined name.
void foglioDati(lxw_workbook* wb, const Formati& f, bool squadre)
{
    lxw_worksheet* ws = workbook_add_worksheet(wb, "MODULO INDIVIDUALI");
    colonne(ws);
    // The heading area: the generation writes B1:E1 and B2, D2; the labels stay.
    worksheet_write_string(ws, 0, 0, "GARA:", f.etichetta);
    for (int c = 1; c <= 4; ++c)
        worksheet_write_blank(ws, 0, c, f.titolo);
    worksheet_write_string(ws, 1, 0, "SOCIETA':", f.etichetta);
    worksheet_write_blank(ws, 1, 1, f.titolo);
    worksheet_write_string(ws, 1, 2, "CODICE:", f.etichetta);
    worksheet_write_blank(ws, 1, 3, f.titolo);
    // E2 gets a blank cell with no format, so it stays inside the named area without the bottom
    // border of the title cells.
    worksheet_write_blank(ws, 1, 4, nullptr);
    worksheet_write_string(ws, 2, 0,
                           squadre ? "Una riga per atleta dalla riga 5, le atlete della stessa squadra e categoria una sotto l'altra con la stessa lettera. Esempio nel foglio ESEMPIO."
                                   : "Una riga per atleta dalla riga 5. Esempio nel foglio ESEMPIO.",
                           f.nota);
    intestazioni(ws, 3, f, squadre);
    // Zero-based rows 4 to 303 are sheet rows 5 to 304. Columns A to D are text, E is a date and F
    // is the error column.
    for (int r = 4; r < 4 + RigheDati; ++r) {
        for (int c = 0; c <= 3; ++c)
            worksheet_write_blank(ws, r, c, f.testo);
        worksheet_write_blank(ws, r, 4, f.data);
        worksheet_write_blank(ws, r, 5, f.errore);
    }
    // Freezing at row index 4 keeps the heading, the note and the header in view while the data
    // scrolls.
    worksheet_freeze_panes(ws, 4, 0);
    // The name covers A1:E2, two rows of five cells, which is the shape the heading rows written
    // by the generation must have.
    workbook_define_name(wb, "Titolo", "='MODULO INDIVIDUALI'!$A$1:$E$2");
}

// Builds the ESEMPIO sheet: a title, the header at sheet row 3, example rows from row 4, one empty
// row and then the notes.
void foglioEsempio(lxw_workbook* wb, const Formati& f, bool squadre)
{
    lxw_worksheet* ws = workbook_add_worksheet(wb, "ESEMPIO");
    colonne(ws);
    worksheet_write_string(ws, 0, 0, "COME COMPILARE IL MODULO", f.grande);
    intestazioni(ws, 2, f, squadre);
    struct Esempio {
        const char* squadra;
        const char* tessera;
        const char* nome;
        const char* categoria;
        const char* nascita;
    };
    const Esempio base[] = {
        {"", "AT01234", "ROSSI MARIA", "J1", "14/03/2012"},
        {"", "", "BIANCHI GIULIA", "J1", "02/11/2012"},
        {"", "AT05678", "VERDI ANNA", "S1", "21/06/2009"},
    };
    const Esempio squadra[] = {
        {"A", "AT01234", "ROSSI MARIA", "J1", "14/03/2012"},
        {"A", "", "BIANCHI GIULIA", "J1", "02/11/2012"},
        {"A", "AT04321", "NERI SARA", "J1", "30/01/2013"},
        {"B", "AT05678", "VERDI ANNA", "J1", "21/06/2012"},
        {"B", "", "GIALLI LUCIA", "J1", "09/09/2012"},
    };
    // Example rows start at index 3, just below the header written at index 2.
    int r = 3;
    const auto scrivi = [&](const Esempio& e) {
        worksheet_write_string(ws, r, 0, e.squadra, f.testo);
        worksheet_write_string(ws, r, 1, e.tessera, f.testo);
        worksheet_write_string(ws, r, 2, e.nome, f.testo);
        worksheet_write_string(ws, r, 3, e.categoria, f.testo);
        worksheet_write_string(ws, r, 4, e.nascita, f.data);
        worksheet_write_blank(ws, r, 5, f.errore);
        ++r;
    };
    if (squadre)
        for (const Esempio& e : squadra)
            scrivi(e);
    else
        for (const Esempio& e : base)
            scrivi(e);
    // Leaves one empty row between the examples and the notes. The notes start at index 7 in the
    // base form and at index 9 in the team form.
    ++r;
    const char* note[] = {
        "- TESSERA: il numero di tessera dell'atleta; lasciarla vuota per un'atleta nuova, la tessera sara' assegnata dalla segreteria.",
        "- COGNOME E NOME: in un'unica cella; una riga senza nome e' vuota e tre righe vuote di seguito chiudono l'elenco.",
        "- CATEGORIA: il codice della categoria del programma di gara.",
        "- DATA DI NASCITA: nel formato gg/mm/aaaa.",
        squadre ? "- SQUADRA: una lettera per squadra; le atlete di una squadra stanno una sotto l'altra."
                : "- SQUADRA: si puo' lasciare vuota.",
        "- ERRORI: non scrivere in questa colonna; la segreteria vi annota gli errori trovati.",
    };
    for (const char* n : note)
        worksheet_write_string(ws, r++, 0, n, f.nota);
}

// Writes one template to percorso. squadre picks the team header text, the team note and the team
// examples.
bool genera(const std::string& percorso, bool squadre)
{
    lxw_workbook* wb = workbook_new(percorso.c_str());
    if (!wb)
        return false;
    // Static arrays give the property strings storage that outlives workbook_close.
    static char titoloBase[] = "Modulo iscrizioni";
    static char titoloSquadre[] = "Modulo iscrizioni a squadre";
    static char ditta[] = "Brelta";
    lxw_doc_properties proprieta{};
    proprieta.title = squadre ? titoloSquadre : titoloBase;
    proprieta.company = ditta;
    proprieta.created = 1767225600;  // a fixed date: the same sources give the same file
    workbook_set_properties(wb, &proprieta);
    const Formati f = formati(wb);
    foglioDati(wb, f, squadre);
    foglioEsempio(wb, f, squadre);
    // libxlsxwriter writes the file in workbook_close, so a write failure shows up only here.
    return workbook_close(wb) == LXW_NO_ERROR;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "uso: %s CARTELLA\n", argv[0]);
        return 2;
    }
    const std::string cartella = argv[1];
    // The team template is made only if the base one was written. Either failure ends with exit
    // code 1; a wrong argument count ends with 2.
    if (!genera(cartella + "/Iscrizioni_Base.xlsx", false) || !genera(cartella + "/Iscrizioni_Team.xlsx", true)) {
        std::fprintf(stderr, "modelli delle iscrizioni non scritti in %s\n", argv[1]);
        return 1;
    }
    return 0;
}
