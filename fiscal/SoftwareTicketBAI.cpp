// The invoicing software of the TicketBAI documents, from the "TBAI" settings.
#include "fiscal/SoftwareTicketBAI.h"

#include "fiscal/TBAIMODU.h"

#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/GeneinicRequeridos.h"

TSoftwareTicketBAI SoftwareTicketBAI(TMDTicketBAI &Modulo)
{
    const QString modo = Modulo.GetParametroTBAI(QStringLiteral("Modo"), true).trimmed();
    // An empty Modo counts as real mode, and the comparison is case-sensitive: "real" would select
    // test mode.
    const bool pruebas = !modo.isEmpty() && modo != QLatin1String("Real");
    const QString organismo = ModuloDatosRequerido("TModuloDatos.ValorParamGenerales").ValorParamGenerales(QStringLiteral("OrganismoTributario"));
    const bool pruebasBizkaia = pruebas && organismo.contains(QLatin1String("Bizkaia"));
    TSoftwareTicketBAI s;
    // The only setting read with the mode in force, so test mode takes the key ending in
    // "Pruebas". The developer's key is chosen explicitly below because only Bizkaia changes it.
    s.LicenciaTBAI = Modulo.GetParametroTBAI(QStringLiteral("LicenciaTBAI"), false);
    s.NIFEntidadDesarrolladora =
        Modulo.GetParametroTBAI(pruebasBizkaia ? QStringLiteral("NIFEntidadDesarrolladoraPruebas") : QStringLiteral("NIFEntidadDesarrolladora"), true);
    s.Nombre = pruebasBizkaia ? QStringLiteral("SOFTWARE GARANTE TICKETBAI PRUEBA") : QStringLiteral("Vuvuri VIR");
    // At most eight characters of the installation code are used: "ABCDEFGHIJ" gives "26
    // DeCA.ABCDEFGH".
    s.Version = QStringLiteral("26 DeCA.") + Modulo.GetParametroTBAI(QStringLiteral("CodigoInstalacion"), true).trimmed().left(8);
    return s;
}
