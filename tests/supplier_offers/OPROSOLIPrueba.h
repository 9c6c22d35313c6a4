/*
 * Prepares a database in which the request entry form can be opened, and gives the tests short
 * ways to write rows, open the form and read its datasets. SetUp opens the tables, creates the
 * warehouse and purchasing modules, writes the suppliers and addresses and installs the callback
 * that answers messages. A test then inserts its requests, calls Abrir() and drives the form
 * through `forma`; rows written to the database beforehand are there when the form loads. TearDown
 * deletes the form before the base is taken down.
 */
#pragma once
// The request entry form on an active company with the supplier-offer, warehouse and
// purchasing modules, two suppliers (7 with its freight type and reception address, 8 without
// them), the purchasing parameter "Pagados" and a reception address "R1". Messages are answered
// by `respuestas` in order: "SI"/"NO" for questions, the typed text for prompts.
#include "../offers/OpromoduPrueba.h"

#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genemens.h"
#include "platform/ui/DBEdit.h"
#include "purchasing/CCommodu.h"
#include "supplier_offers/OPROSOLI.h"
#include "warehouse/Almamodu.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

class FormularioSolicitudes : public ModuloOfertasProveedor
{
protected:
    void SetUp() override
    {
        ModuloOfertasProveedor::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char *t : {"PROVEEDR", "ARTICULO", "DIRRECEP", "FPAGO", "TRANSPRT"}) {
            TKRMTable tabla;
            tabla.SetTableName(QString::fromLatin1(t));
            ASSERT_TRUE(nucleo->AperturaTablaOK(&tabla)) << t;
        }
        MDAlmacen = new TMDAlmacen(QCoreApplication::instance());
        MDAlmacen->ModuloDatosCreate(MDAlmacen);
        MDCompras = new TMDCompras(QCoreApplication::instance());
        MDCompras->ModuloDatosCreate(MDCompras);
        Ejecutar(QStringLiteral("UPDATE PARACCOM SET TipoPortes = 'Pagados'"));
        // The UPDATE went past the module's open dataset, which must be read again to show
        // 'Pagados'.
        TModuloDatos::RefrescarTabla(MDCompras->Parametros);
        Ejecutar(QStringLiteral("INSERT INTO DIRRECEP (Codigo, Nombre) VALUES ('R1', 'Almacén central')"));
        Ejecutar(QStringLiteral("INSERT INTO DIRRECEP (Codigo, Nombre) VALUES ('R2', 'Muelle')"));
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre, RazonSocial, PersonaContacto, TipoPortes, "
                                "CodigoDireccionRecepcion, CodigoTransporte, CodigoFPago) "
                                "VALUES (7, 'Tornillos O''Neil', 'Tornillos O''Neil S.L.', 'Ana', 'Debidos', 'R2', 3, 4)"));
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre) VALUES (8, 'Sin portes')"));
        // Any message takes the next answer, a plain notice too, so a notice between two questions
        // needs its own entry. With the list used up the answer is empty: a question counts as
        // "NO" and a prompt gets an empty text.
        responder = [this](TfGENEMENS &f) {
            const QString r = respuestas.isEmpty() ? QString() : respuestas.takeFirst();
            if (MensajeTipo == QLatin1String("P")) {
                f.EditRespuesta->setText(r);
                return int(TfGENEMENS::mrOk);
            }
            if (MensajeTipo == QLatin1String("C")) return int(r == QLatin1String("SI") ? TfGENEMENS::mrYes : TfGENEMENS::mrNo);
            return int(TfGENEMENS::mrOk);
        };
        dialogos.clear();
    }

    void TearDown() override
    {
        // Null when the test has already deleted its form, and deleting null does nothing.
        delete forma.data();
        ModuloOfertasProveedor::TearDown();
    }

    TfOPROSOLI &Abrir()
    {
        // The form opens without a word, as it does for a user.
        dialogos.clear();
        simples.clear();
        forma = new TfOPROSOLI(QCoreApplication::instance());
        // EXPECT, since ASSERT returns without a value and cannot be used in a function that
        // returns a reference.
        EXPECT_TRUE(dialogos.isEmpty() && simples.isEmpty()) << (dialogos + simples).join(u'\n').toStdString();
        dialogos.clear();
        return *forma;
    }

    void Solicitud(int numero, const QString &estado = QStringLiteral("Pendiente"), int proveedor = 7)
    {
        Ejecutar(QStringLiteral("INSERT INTO SOLICTD (NumeroSolicitud, Fecha, CodigoProveedor, NuestraReferencia, EstadoGlobal) "
                                "VALUES (%1, '2025-02-01', %2, 'REF''1', '%3')")
                     .arg(numero)
                     .arg(proveedor)
                     .arg(estado));
    }
    // Supplier 7 and the reference are fixed and do not follow the request's header. The doubled
    // quote stores REF'1.
    void Linea(int numero, int linea, const QString &estado, double cantidad = 1)
    {
        Ejecutar(QStringLiteral("INSERT INTO LSOLICTD (NumeroSolicitud, Linea, CodigoArticulo, Cantidad, Estado, CodigoProveedor, "
                                "NuestraReferencia) VALUES (%1, %2, 'TORNILLO', %3, '%4', 7, 'REF''1')")
                     .arg(numero)
                     .arg(linea)
                     .arg(cantidad)
                     .arg(estado));
    }
    void SeriesSolicitudes(const char *valor)
    {
        Ejecutar(QStringLiteral("UPDATE PARAOPRO SET SeriesSolicitudes = '%1'").arg(QString::fromLatin1(valor)));
        TModuloDatos::RefrescarTabla(Modulo().Parametros);
    }
    // Leaves the number edit with the text typed.
    void TeclearNumero(const QString &texto)
    {
        // Setting the text moves no focus, so the exit handler is called by hand.
        forma->EditNumeroSolicitud->setText(texto);
        forma->CampoClaveExit(forma->EditNumeroSolicitud);
    }
    // Reads the dataset's current row, so values not yet saved are seen too; Valor() and Filas()
    // show what the database holds.
    QString Cabecera(TfOPROSOLI &f, const char *campo) { return f.Table1->FieldByName(QString::fromLatin1(campo))->AsString(); }
    QString Linea(TfOPROSOLI &f, const char *campo) { return f.Table2->FieldByName(QString::fromLatin1(campo))->AsString(); }

    // Turns null when the form is deleted, by a test or by TearDown, so the same form is not
    // deleted twice.
    QPointer<TfOPROSOLI> forma;
    QStringList respuestas;
};
