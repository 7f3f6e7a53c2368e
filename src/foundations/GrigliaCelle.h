#pragma once
// The cells behind a grid: texts, per-cell formats, row heights and column settings,
// with the row operations (insert, remove, sort) that the grid widget offers.
// No widget here: the grid draws what this holds.
#include <QColor>
#include <QList>
#include <QString>
#include <optional>
#include <vector>

namespace brelta {

// Cell alignment, numbered as the classic grid numbers it (0 left-top ... 8 right-bottom,
// 9 general: texts on the left, numbers on the right, both centred vertically).
enum class Allineamento {
    SinistraAlto = 0, SinistraCentro = 1, SinistraBasso = 2,
    CentroAlto = 3, CentroCentro = 4, CentroBasso = 5,
    DestraAlto = 6, DestraCentro = 7, DestraBasso = 8,
    Generale = 9
};

// Sort kinds, numbered as the classic grid's sort codes.
enum class TipoOrdinamento {
    Nessuno = 0,
    GenericoCrescente = 1, GenericoDecrescente = 2,       // numbers as numbers, other texts as texts
    NumericoCrescente = 3, NumericoDecrescente = 4,       // every cell as a number (not a number: 0)
    TestoNoCaseCrescente = 5, TestoNoCaseDecrescente = 6, // texts, case ignored
    TestoCrescente = 7, TestoDecrescente = 8              // texts, case counted
};

// The format of one cell; an invalid colour or a negative alignment means "the grid's own".
struct FormatoCella {
    QColor sfondo;
    QColor testo;
    bool grassetto = false;
    int allineamento = -1;
    bool predefinito() const { return !sfondo.isValid() && !testo.isValid() && !grassetto && allineamento < 0; }
};

struct ColonnaGriglia {
    int larghezza = 960;                        // twips
    Allineamento allineamento = Allineamento::Generale;
    int allineamentoFisso = -1;                 // fixed cells; negative: as the column
};

// The number a cell's text stands for: an optional sign, digits, and "," or "." as the
// decimal separator; blanks around it are ignored. nullopt for any other text.
std::optional<double> NumeroDaTestoCella(const QString& testo);

class CelleGriglia {
public:
    CelleGriglia(int righe = 2, int colonne = 2);

    int righe() const { return int(righe_.size()); }
    int colonne() const { return int(colonne_.size()); }
    // Growing adds blank rows or columns; shrinking drops the last ones; the other cells stay.
    void impostaRighe(int n);
    void impostaColonne(int n);

    bool valida(int r, int c) const { return r >= 0 && r < righe() && c >= 0 && c < colonne(); }
    const QString& testo(int r, int c) const;
    void impostaTesto(int r, int c, const QString& t);

    FormatoCella formato(int r, int c) const;
    void impostaFormato(int r, int c, const FormatoCella& f);

    // Inserts a row at indice (0..righe()) with the tab-separated texts from column 0.
    void inserisciRiga(int indice, const QString& testiConTab);
    void rimuoviRiga(int indice);
    // Empties every text and format; rows, columns and sizes stay.
    void svuota();

    int altezzaRiga(int r) const;                // twips; negative: the grid's default
    void impostaAltezzaRiga(int r, int twips);

    ColonnaGriglia& colonna(int c) { return colonne_[size_t(c)]; }
    const ColonnaGriglia& colonna(int c) const { return colonne_[size_t(c)]; }
    void impostaLarghezzaPredefinita(int twips) { larghezzaPredefinita_ = twips; }

    // Sorts rows da..a (inclusive) by the key columns, the first key first. Rows move with
    // their formats and heights; equal rows keep their order.
    void ordina(int da, int a, const QList<int>& chiavi, TipoOrdinamento tipo);

private:
    struct Riga {
        std::vector<QString> testi;
        std::vector<FormatoCella> formati;   // empty until a format is set in the row
        int altezza = -1;
    };
    Riga rigaVuota() const;

    std::vector<Riga> righe_;
    std::vector<ColonnaGriglia> colonne_;
    int larghezzaPredefinita_ = 960;
};

} // namespace brelta
