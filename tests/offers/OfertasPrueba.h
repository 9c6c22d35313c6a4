/*
 * Prepares the database, the modules and the automatic answers that the supplier-offer tests start
 * from. SetUp opens the tables, creates the warehouse and purchasing modules, inserts the master
 * rows and only then installs the responder. Tests add their documents with Oferta and Linea and
 * queue their replies in `respuestas`. Rows are written with SQL, behind the back of tables
 * already open, so the helpers that change parameters refresh the table afterwards.
 */
#pragma once
// The supplier-offer data module on an active company with the warehouse and purchasing
// modules, the quantity template "#,###.##", two suppliers (7 in currency 2 with its freight
// type, discounts and reception address, 8 without them), currencies 1 ("EUR", rate 1, 2
// decimals) and 2 ("USD", rate 1.25, 2 decimals), the purchasing parameter "Pagados" and
// reception addresses "R1" and "R2". Messages are answered by `respuestas` in order: "SI"/"NO"
// for questions, the typed text for prompts.
#include "OpromoduPrueba.h"

#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genemens.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "purchasing/CCommodu.h"
#include "warehouse/Almamodu.h"

#include <QLineEdit>

class DatosOfertas : public ModuloOfertasProveedor
{
protected:
    void SetUp() override
    {
        ModuloOfertasProveedor::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Saved before it is replaced: the templates are global and TearDown has to put this one
        // back.
        plantilla = PlantillasNumericas[1];
        PlantillasNumericas[1] = QStringLiteral("#,###.##");
        for (const char *t : {"PROVEEDR", "ARTICULO", "DIRRECEP", "FPAGO", "TRANSPRT", "MONEDA", "LPEDIDOC", "PARAGENE"}) {
            TKRMTable tabla;
            tabla.SetTableName(QString::fromLatin1(t));
            // A table that does not open ends SetUp here, and the failure names it.
            ASSERT_TRUE(nucleo->AperturaTablaOK(&tabla)) << t;
        }
        MDAlmacen = new TMDAlmacen(QCoreApplication::instance());
        MDAlmacen->ModuloDatosCreate(MDAlmacen);
        MDCompras = new TMDCompras(QCoreApplication::instance());
        MDCompras->ModuloDatosCreate(MDCompras);
        Ejecutar(QStringLiteral("UPDATE PARACCOM SET TipoPortes = 'Pagados'"));
        // The module already has its parameters open and would go on showing the old freight type
        // without this.
        TModuloDatos::RefrescarTabla(MDCompras->Parametros);
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Abreviatura, Cambio, Decimales) "
                                "VALUES (1, 'Euro', 'EUR', 1, 2)"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Abreviatura, Cambio, Decimales) "
                                "VALUES (2, 'Dólar', 'USD', 1.25, 2)"));
        Ejecutar(QStringLiteral("INSERT INTO DIRRECEP (Codigo, Nombre) VALUES ('R1', 'Almacén central')"));
        Ejecutar(QStringLiteral("INSERT INTO DIRRECEP (Codigo, Nombre) VALUES ('R2', 'Muelle')"));
        // The doubled quote stores O'Neil, a name that breaks any statement built without escaping
        // it.
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre, RazonSocial, TipoPortes, CodigoDireccionRecepcion, "
                                "CodigoTransporte, CodigoFPago, DtoPPago, DtoComercial, CodigoMoneda) "
                                "VALUES (7, 'Tornillos O''Neil', 'Tornillos O''Neil S.L.', 'Debidos', 'R2', 3, 4, 2, 5, 2)"));
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre) VALUES (8, 'Sin portes')"));
        responder = [this](TfGENEMENS &f) {
            // Every message takes one entry, plain warnings included: a warning followed by a
            // question needs {"", "SI"}. An empty list gives an empty text, which answers no to a
            // question.
            const QString r = respuestas.isEmpty() ? QString() : respuestas.takeFirst();
            if (MensajeTipo == QLatin1String("P")) {
                f.EditRespuesta->setText(r);
                return int(TfGENEMENS::mrOk);
            }
            // Only the exact text "SI" means yes.
            if (MensajeTipo == QLatin1String("C")) return int(r == QLatin1String("SI") ? TfGENEMENS::mrYes : TfGENEMENS::mrNo);
            return int(TfGENEMENS::mrOk);
        };
        // Forgets the messages of the setup, so that tests can compare the whole list.
        dialogos.clear();
    }

    void TearDown() override
    {
        PlantillasNumericas[1] = plantilla;
        ModuloOfertasProveedor::TearDown();
    }

    // Writes a general parameter of the company.
    void ParametroGeneral(const char *campo, const QString &valor)
    {
        // The UPDATE below needs a row to act on, so the first call creates it. `valor` goes
        // between quotes as it is; an apostrophe in it must come doubled.
        if (Filas(nucleo->Database, QStringLiteral("SELECT IdRegistro FROM PARAGENE")).isEmpty())
            Ejecutar(QStringLiteral("INSERT INTO PARAGENE (IdRegistro) VALUES (1)"));
        Ejecutar(QStringLiteral("UPDATE PARAGENE SET %1 = '%2'").arg(QString::fromLatin1(campo), valor));
        ModuloDatos->ParamGenerales->Refresh();
    }

    // The reference is stored as REF'1 and the rate is 1 whatever the currency.
    void Oferta(int numero, const QString &estado = QStringLiteral("Ofertada"), int proveedor = 7, int moneda = 1)
    {
        Ejecutar(QStringLiteral("INSERT INTO OFERTAP (NumeroOferta, Fecha, CodigoProveedor, NuestraReferencia, EstadoGlobal, "
                                "CodigoMoneda, Cambio) VALUES (%1, '2025-02-01', %2, 'REF''1', '%3', %4, 1)")
                     .arg(numero)
                     .arg(proveedor)
                     .arg(estado)
                     .arg(moneda));
    }
    // The price is fixed at 2, so a quantity of 10 gives an amount of 20. The line carries
    // supplier 7 even under another supplier's offer, and the offer itself has to be inserted
    // separately.
    void Linea(int numero, int linea, const QString &estado = QStringLiteral("Ofertada"), double cantidad = 1,
               const QString &articulo = QStringLiteral("TORNILLO"))
    {
        Ejecutar(QStringLiteral("INSERT INTO LOFERTAP (NumeroOferta, Linea, CodigoArticulo, Cantidad, Precio, Importe, Estado, "
                                "CodigoProveedor, NuestraReferencia) VALUES (%1, %2, '%3', %4, 2, %5, '%6', 7, 'REF''1')")
                     .arg(numero)
                     .arg(linea)
                     .arg(articulo)
                     .arg(cantidad)
                     .arg(cantidad * 2)
                     .arg(estado));
    }
    void Series(const char *valor)
    {
        Ejecutar(QStringLiteral("UPDATE PARAOPRO SET Series = '%1'").arg(QString::fromLatin1(valor)));
        // The module keeps its parameters open, so the new series is seen only after this refresh.
        TModuloDatos::RefrescarTabla(Modulo().Parametros);
    }

    // Consumed from the front, one entry per message.
    QStringList respuestas;
    QString plantilla;
};
