#pragma once
// The categories editor's rules, with no widget: the description of Categoria (with the four
// group columns of the list), the members of a category's group (uCatXCateg) as the window
// edits them, and the programmes excluded for ACROBAT (CatNoProgr1..4).
#include "masterdata/DescrizioneEditor.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace brelta {

class ControlloreEditor;

// Values beyond the five boxes (value index = field index + 1).
inline constexpr int CampoGiovaneVecchio = 6;
inline constexpr int CampoColoreCategoria = 7;
inline constexpr int CampoNoParallele = 8;
inline constexpr int CampoNoProgr1 = 9;      // .. 12
inline constexpr int MaxMembriGruppo = 10;
inline constexpr int MaxEsclusioni = 4;
inline constexpr int MaxCaselleEsclusione = 8;

DescrizioneEditor DescrizioneCategorie();

// A category code about to join a sub-list of categories (a group's, a programme's): its
// description ("???" when it is not in Categoria) and colour.
struct CategoriaElenco {
    QString codice;
    QString descrizione;
    qint32 colore = 0;
    bool trovata = false;
};
CategoriaElenco LeggiCategoriaElenco(const QString& codice);
// Whether the sub-list holds it already: the same code, or a known category of the same name.
template <class Riga>
bool CategoriaInElenco(const QList<Riga>& righe, const CategoriaElenco& c)
{
    for (const Riga& r : righe)
        if (r.codice.compare(c.codice, Qt::CaseInsensitive) == 0 || (c.trovata && r.descrizione == c.descrizione))
            return true;
    return false;
}

struct MembroGruppo {
    QString codice;
    QString descrizione;       // "???" when the category is not in Categoria
    qint32 colore = 0;
};

class MembriGruppo {
public:
    // The members of a group, by member code; members no longer in Categoria are left out.
    void carica(const QString& codiceGruppo);
    void svuota() { membri_.clear(); }
    const QList<MembroGruppo>& membri() const { return membri_; }

    enum class Esito { Aggiunto, GiaPresente, Limite };
    // Adds a member at the end; not twice (same description); the eleventh is refused with
    // a message.
    Esito aggiungi(const QString& codice);
    void rimuovi(int r);
    // Deletes the group's rows and inserts the members, with bound values, on the shared
    // connection (the caller holds the transaction).
    bool scrivi(const QString& codiceGruppo, QString& errore) const;

    static QString messaggioLimite();

private:
    QList<MembroGruppo> membri_;
};

// The four excluded programmes to store: the ticked boxes' codes in box order, then the
// stored codes that have no box on screen (kept), at most four, " " for the unused ones.
QStringList EsclusioniDaScrivere(const QStringList& caselle, const QSet<QString>& spuntate,
                                 const QStringList& memorizzate);
// Whether one more box may be ticked: the ticked boxes and the kept codes stay within four.
bool EsclusioneAmmessa(const QStringList& caselle, const QSet<QString>& spuntate, const QStringList& memorizzate);
inline const QString MessaggioLimiteEsclusioni =
    QStringLiteral("Non si possono escludere più di 4 Programmi");
inline const QString MessaggioGiovaneVecchioCategoria =
    QStringLiteral("Indicare se vince la più Giovane o la più Vecchia");

} // namespace brelta
