#include "shell/Avvio.h"
#include "foundations/Configurazione.h"
#include "foundations/Database.h"
#include "foundations/FileCartelle.h"
#include "foundations/Globali.h"
#include "foundations/Ini.h"
#include "foundations/Servizi.h"

#include <QFileInfo>

namespace brelta {

void PreparaFileImpostazioni(const QString& cartellaProgramma)
{
    ValoriProcesso& p = Proc();
    p.CartellaProgramma = cartellaProgramma;
    PosizionaCartella(cartellaProgramma);
    p.FileIni = cartellaProgramma + QLatin1Char('/') + p.NomeProgramma + QStringLiteral(".ini");
    if (!QFileInfo::exists(p.FileIni)) {
        ScriviIni(p.FileIni, QStringLiteral("LOCALE"), QStringLiteral("DRIVE"), QString());
        ScriviIni(p.FileIni, QStringLiteral("LOCALE"), QStringLiteral("PATH"), cartellaProgramma);
    }
}

MenuVarie AvviaFondamenta(const QStringList& argomenti)
{
    ValoriProcesso& p = Proc();
    p.UtenteWindows = NomeUtenteWindows().left(13).trimmed();
    PreparaFileImpostazioni(CartellaProgrammaDaArgomenti(argomenti));
    p.Esito = 0;
    MenuVarie menu = LeggiParametri();
    CaricaConfigurazione();

    p.PercorsoDatabaseModello = p.CartellaDati0 + QStringLiteral("/FexBase0.mdb");
    if (!QFileInfo::exists(p.PercorsoDatabaseModello))
        p.PercorsoDatabaseModello = p.CartellaBase + QStringLiteral("/FexBase0.mdb");
    p.PercorsoDatabase = p.CartellaDati + QStringLiteral("/FexBase.mdb");

    p.StringaConnessione = CostruisciStringaConnessione(p.CartellaDati);
    Adodc1().setConnectionString(p.StringaConnessione);
    Adodc2().setConnectionString(p.StringaConnessione);
    Adodc3().setConnectionString(p.StringaConnessione);
    ApriDatabase();
    return menu;
}

QString TitoloPrincipale()
{
    return Proc().NomeProgramma + QStringLiteral(" -   Gestione GARE di Ginnastica   (") + Proc().NomeOperatore
           + QLatin1Char(')');
}

} // namespace brelta
