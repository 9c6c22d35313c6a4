#pragma once
// The supplier-article pivot editor on an active company: suppliers 120 "ACME" and 121
// "Otro", articles A1 (discount 5, alternative code "ALT-1", account "600", drawing "PL-1"),
// A2, A3 (discount 2) and O'B, and the editor created with no master code.
#include "FormulariosComprasPrueba.h"

#include "genew/datos/KRMTable.h"
#include "platform/db/Field.h"
#include "platform/ui/Edit.h"
#include "purchasing/Ccomcepa.h"

#include <QPointer>

#include <vector>

class PivoteEspecificaciones : public FormulariosCompras
{
protected:
    void SetUp() override
    {
        FormulariosCompras::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("ARTICULO"), QStringLiteral("PROVARTI"), QStringLiteral("PROVARTR")});
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre) VALUES (120, 'ACME'), (121, 'Otro')"));
        Ejecutar(QStringLiteral(
            "INSERT INTO ARTICULO (Codigo, Descripcion, CodigoAlternativo, DtoLinea1, DtoLinea2, CuentaCompras, NumeroPlano) VALUES "
            "('A1', 'Tornillo', 'ALT-1', 5, NULL, '600', 'PL-1'), ('A2', 'Tuerca', NULL, NULL, NULL, NULL, NULL), "
            "('A3', 'Arandela', NULL, 2, NULL, NULL, NULL), ('O''B', 'Codigo con comilla', NULL, NULL, NULL, NULL, NULL)"));
        forma = new TfCCOMCEPA(QCoreApplication::instance());
        dialogos.clear();
    }
    void TearDown() override
    {
        delete forma.data();
        FormulariosCompras::TearDown();
    }

    void Cargar(const QString &codigo)
    {
        forma->EditCodigoMaestro->setText(codigo);
        forma->EditCodigoMaestroExit(forma->EditCodigoMaestro);
    }
    // The pivot's rows by code, the filter applied.
    QStringList Codigos()
    {
        QStringList l;
        for (forma->Temporal->First(); !forma->Temporal->Eof(); forma->Temporal->Next())
            l << forma->Temporal->FieldByName(QStringLiteral("Codigo"))->AsString();
        forma->Temporal->First();
        return l;
    }
    void Ir(const QString &codigo) { ASSERT_TRUE(forma->Temporal->Locate(QStringLiteral("Codigo"), Variant(codigo))); }
    // Edits the current row: field and typed value (a null text empties the field).
    void Escribir(const std::vector<std::pair<const char *, QString>> &valores)
    {
        if (valores.empty()) return;
        forma->Temporal->Edit();
        for (const auto &[campo, valor] : valores) {
            TField *f = forma->Temporal->FieldByName(QString::fromLatin1(campo));
            if (valor.isNull())
                f->Clear();
            else
                f->SetAsString(valor);
        }
        forma->Temporal->Post();
    }
    // The stored terms row of a pair, its own fields joined by "|"; empty when it has none.
    // A number the terms row does not set is stored as 0.
    QString Especificacion(const QString &proveedor, const QString &articulo)
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT CodigoAlternativo, Descripcion, PrecioCompra, DtoLinea1, DtoLinea2, "
                                                      "DtoLinea3, CuentaCompras, NumeroPlano FROM PROVARTI WHERE CodigoProveedor = ")
                                           + proveedor + QStringLiteral(" AND CodigoArticulo = '") + articulo + u'\'')
            .value(0);
    }

    QPointer<TfCCOMCEPA> forma;
};

