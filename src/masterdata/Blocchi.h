#pragma once
// The podium blocks editor's rules, with no widget: the description of BlocchiAtleta (found by
// the exact name, change only, no insert), its list filters, the birth date of three boxes and
// the in-memory sort of the listed rows by column kind.
#include "masterdata/DescrizioneEditor.h"

#include <QString>

#include <functional>
#include <optional>

namespace brelta {

class ControlloreEditor;

// Values beyond the two boxes (value index = field index + 1).
inline constexpr int CampoNascita = 3;
inline constexpr int CampoSocietaBlocco = 4;
inline constexpr int CampoSettore = 5;
inline constexpr int CampoCategoriaBlocco = 6;

// Names of the list filters (ControlloreEditor::impostaFiltro).
namespace FiltriBlocchi {
inline constexpr const char* Nascita = "nascita";
inline constexpr const char* Societa = "societa";
inline constexpr const char* Bloccati = "bloccati";
inline constexpr const char* Settore = "settore";
inline constexpr const char* Categoria = "categoria";
} // namespace FiltriBlocchi

DescrizioneEditor DescrizioneBlocchi();

// The day serial of day, month and year boxes; nothing when they make no valid date.
std::optional<qint32> SerialeDaCaselle(const QString& giorno, const QString& mese, const QString& anno);

// How a column of the list sorts in memory: texts as texts (case aside), the birth date
// chronologically, the club by its name as case-sensitive text.
std::function<bool(int, int)> ConfrontoBlocchi(const ControlloreEditor& c, int campo, bool crescente);

// Sets or removes the list filters from the window's choices ("" / 0 / nothing: no filter).
struct FiltriScelti {
    std::optional<qint32> nascita;
    std::optional<qint32> societa;      // set when a club entry (the empty one included) is chosen
    bool bloccati = false;
    QString settore;
    QString categoria;
};
void ApplicaFiltriBlocchi(ControlloreEditor& c, const FiltriScelti& f);

inline const QString MessaggioNessunBlocco = QStringLiteral("Nessun BLOCCO da cancellare");

} // namespace brelta
