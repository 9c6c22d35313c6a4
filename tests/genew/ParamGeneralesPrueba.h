#pragma once
// The general parameters made from the project's definition file, for tests that open the
// general data module's ParamGenerales on a database of their own: its declared fields need
// every column of PARAGENE, and its calculated fields read PARAFACT.
#include "CarpetaEsquemaPrueba.h"

#include "genew/nucleo/GeneinicDefiniciones.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "platform/db/ADOConnection.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

// Creates the table with the columns and primary key that schema/DATABASE.TXT gives it.
inline void CrearTablaSegunDefinicion(TADOConnection &db, const QString &tabla)
{
    QFile archivo(CarpetaEsquema() + QStringLiteral("/DATABASE.TXT"));
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    const QStringList bloque = definiciones::BloqueTabla(definiciones::Lineas(QString::fromLatin1(archivo.readAll())), tabla);
    QStringList columnas;
    QString clave;
    for (const QString &linea : bloque) {
        const QString tipo = definiciones::Elemento(linea, 1);
        if (tipo == QLatin1String("C")) columnas << definiciones::DefinicionColumnaSQL(linea, generuti::FechaCeroSQL());
        else if (tipo == QLatin1String("I") && definiciones::Elemento(linea, 3) == QLatin1String("<Primary>"))
            clave = definiciones::CamposIndiceSQL(definiciones::Elemento(linea, 4));
    }
    ASSERT_FALSE(columnas.isEmpty()) << tabla.toStdString();
    ASSERT_FALSE(clave.isEmpty()) << tabla.toStdString();
    db.Execute(QStringLiteral("CREATE TABLE ") + tabla + QStringLiteral(" (") + columnas.join(QStringLiteral(", "))
               + QStringLiteral(", CONSTRAINT ") + tabla + QStringLiteral("_Clave1 PRIMARY KEY (") + clave + QStringLiteral("))"));
}

// PARAGENE and PARAFACT, empty.
inline void CrearTablaParamGenerales(TADOConnection &db)
{
    CrearTablaSegunDefinicion(db, QStringLiteral("PARAGENE"));
    CrearTablaSegunDefinicion(db, QStringLiteral("PARAFACT"));
}
