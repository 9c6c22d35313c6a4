#pragma once
// The EDI module with the delivery-schedule store, a customer (7, "O'Neill Motor") known by
// the supplier number PROV'1 with a delivery address D1 at the operational point "PUERTA 5",
// closed and open order configurations C1 and A1, and the article TOR known to the customer as
// ALT-1 (EAN 8400000000011). Message files are written into the test's folder.
#include "OdettePrueba.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

#include <QFile>

class AlmacenMensajes : public ModuloOdette
{
protected:
    QStringList TablasMas() const override
    {
        return {QStringLiteral("CLIENTE"), QStringLiteral("DIRCCION"), QStringLiteral("CFGEDI"),
                QStringLiteral("DELINS"), QStringLiteral("LDELINS"), QStringLiteral("CLIEARTI")};
    }
    void SetUp() override
    {
        ModuloOdette::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, CIF, CodigoProveedor, CadenaConexionEDI) VALUES "
                                "(7, 'O''Neill Motor', 'B70000007', 'PROV''1', "
                                "'CodigoConfigEDIPedidosCerrados=C1\r\nCodigoConfigEDIPedidosAbiertos=A1\r\nNumeroBuzonPVA=BUZON7')"));
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, CIF, CodigoProveedor) VALUES (9, 'Sin EDI', 'B90000009', 'P9')"));
        Ejecutar(QStringLiteral("INSERT INTO DIRCCION (CodigoCliente, CodigoDireccion, Tipo, Nombre, PuntoOperacional) VALUES "
                                "(7, 'D1', 'Envio', 'Puerta 5', 'PUERTA 5')"));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, CodigoEAN) VALUES ('TOR', 'Tornillo M8', '8400000000011')"));
        Ejecutar(QStringLiteral("INSERT INTO CLIEARTI (CodigoCliente, CodigoArticulo, CodigoAlternativo) VALUES (7, 'TOR', 'ALT-1')"));
    }

    void Configuracion(const QString &codigo, const QString &tipo, const QString &formato, const QString &instrucciones)
    {
        Ejecutar(QStringLiteral("DELETE FROM CFGEDI WHERE Codigo = '%1'").arg(codigo));
        Ejecutar(QStringLiteral("INSERT INTO CFGEDI (Codigo, Descripcion, TipoMensaje, FormatoMensaje, Instrucciones) "
                                "VALUES ('%1', 'Prueba', '%2', '%3', '%4')")
                     .arg(codigo, tipo, formato, QString(instrucciones).replace(u'\'', QStringLiteral("''"))));
    }

    QString Fichero(const QString &nombre, const QByteArray &contenido)
    {
        const QString path = dir.filePath(nombre);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
        return path;
    }

    QStringList Filas(const QString &sql) { return ModuloOdette::Filas(nucleo->Database, sql); }
    QString Valor(const QString &sql) { return Filas(sql).value(0); }
    bool Mostrado(const QString &texto) const
    {
        for (const QString &d : dialogos)
            if (d.contains(texto)) return true;
        return false;
    }
};
