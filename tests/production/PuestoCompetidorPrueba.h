#pragma once
// A production data module at a workstation where another one takes every report number it
// is about to write, as often as `robados` says: the other one's report (INSPECC or NOCONFM) is
// written between the number's read and the write. `pedidos` counts the numbers asked for.
// Likewise the other one writes `logsRobados` rows of LOGMES, from the number this one is
// about to write on, between the number's read and the write.
#include "genew/modulo/Genemodu.h"
#include "production/Prodmodu.h"

class TMDProduccionConCompetidor : public TMDProduccion
{
public:
    using TMDProduccion::TMDProduccion;
    int NumeroInformeLibre(const QString &Tabla) override
    {
        const int numero = TMDProduccion::NumeroInformeLibre(Tabla);
        ++pedidos;
        if (robados > 0) {
            --robados;
            const QString sql = Tabla == QLatin1String("NOCONFM")
                ? QStringLiteral("INSERT INTO NOCONFM (NumeroInforme, NumeroDocumento, Situacion) VALUES (%1, 'OTRO', 'No Resuelto')")
                : QStringLiteral("INSERT INTO INSPECC (NumeroInforme, NumeroDocumento, Estado) VALUES (%1, 'OTRO', 'Pendiente')");
            TModuloDatos::EjecutarSentenciaSQL(sql.arg(numero), QStringLiteral("Database"), QStringLiteral("Silenciosa"));
        }
        return numero;
    }
    int NumeroLogMESLibre() override
    {
        const int numero = TMDProduccion::NumeroLogMESLibre();
        for (int i = 0; i < logsRobados; ++i)
            TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("INSERT INTO LOGMES (Id, TipoRegistro, IdRegistro, Situacion) "
                                                              "VALUES (%1, 'Orden', 'OTRO', 'Correcta')")
                                                   .arg(numero + i),
                                               QStringLiteral("Database"), QStringLiteral("Silenciosa"));
        logsRobados = 0;
        return numero;
    }
    int robados = 0, pedidos = 0, logsRobados = 0;
};
