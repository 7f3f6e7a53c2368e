#pragma once
// The programmes editor's rules, with no widget: the description of Programma, the type
// abbreviations and marks of the list, the ACROBAT consistency question, which boxes show,
// and the programme's specialties (uSpeXProgr) and categories with their ages (uCatXProgr)
// as the window edits them, rewritten inside the programme's store transaction.
#include "masterdata/DescrizioneEditor.h"

#include <QList>
#include <QString>

namespace brelta {

class ControlloreEditor;

// Boxes Txt(1)..Txt(13) are positions 0..12; the type and the three flags follow.
inline constexpr int CasellaSquadraMin = 9;
inline constexpr int CasellaSquadraMax = 10;
inline constexpr int CampoTipoGara = 14;      // ProTipoGara (value index)
inline constexpr int CampoSoloClGen = 15;
inline constexpr int CampoSquadraSiNo = 16;
inline constexpr int CampoEsclusiva = 17;

inline constexpr int MaxSpecialitaElenco = 12;   // the programme record holds 12
inline constexpr int MaxCategorieElenco = 20;

DescrizioneEditor DescrizioneProgrammi();

// The list's type abbreviation: 0 "-", 1 "Ac", 2 "St", 3 "By", anything else "??".
QString SiglaTipoGara(qint32 tipo);
// The type list's position of an abbreviation: "-" 1, "Ac" 2, "St" 3, "By" 4, else 0.
int TipoGaraDaSigla(const QString& sigla);

// An ACROBAT programme must be "only the general ranking" and not a team programme.
bool ImpostazioneAcrobatErrata(bool acrobat, bool squadra, bool soloGenerale);
inline const QString DomandaAcrobat = QStringLiteral("Impostazione errata per 'Acrobat'\nConfermi");

// "migliori Punteggi da sommare", then " su " n + unit when n is not 0.
QString TestoMiglioriPunteggi(int n = 0, const QString& unita = QString());

struct SpecialitaProgramma {
    QString codice;
    QString descrizione;
    qint32 colore = 0;
    int obbligatoria = 0;       // 0 or 1
};

struct CategoriaProgramma {
    QString codice;
    QString descrizione;        // "???" when the category is no longer in Categoria
    qint32 colore = 0;
    QString anniMin;            // as the age boxes hold them
    QString anniMax;
};

// The two lists of a programme as the window edits them.
class ElenchiProgramma {
public:
    // Reads both lists of a programme (specialties by name, categories by level then code).
    void carica(const QString& codiceProgramma);
    void svuota();

    const QList<SpecialitaProgramma>& specialita() const { return spe_; }
    const QList<CategoriaProgramma>& categorie() const { return cat_; }

    enum class Esito { Aggiunta, GiaPresente, Limite, Sconosciuta };
    // Adds a specialty by code at the end (not twice: same description); the 13th is
    // refused with a message.
    Esito aggiungiSpecialita(const QString& codice);
    // Removes row r; the mandatory flags of the rows below move up with their rows.
    void rimuoviSpecialita(int r);
    void impostaObbligatoria(int r, bool si);

    // Adds a category by code at the end (not twice); the 21st is refused with a message.
    Esito aggiungiCategoria(const QString& codice);
    void rimuoviCategoria(int r);
    void impostaAnni(int r, const QString& minimo, const QString& massimo);

    // Deletes the programme's link rows and inserts the lists, with bound values, on the
    // shared connection (the caller holds the transaction). False with the error's text.
    bool scrivi(const QString& codiceProgramma, QString& errore) const;

    static QString messaggioLimiteSpecialita();
    static QString messaggioLimiteCategorie();

private:
    QList<SpecialitaProgramma> spe_;
    QList<CategoriaProgramma> cat_;
};

} // namespace brelta
