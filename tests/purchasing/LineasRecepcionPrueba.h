#pragma once
// The goods-receipt entry on receipt 1 of the domestic supplier 7 (supplier 8 is not
// domestic), dated 10/03/2026 in currency 1 at rate 1, with the production module and the
// tables a line reaches, and helpers that type a line's fields as the grid does (the field,
// then the completion of its column) and read the receipt's lines and stock movements.
#include "RecepcionesPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/modulo/GeneinicValores.h"
#include "platform/db/DbError.h"
#include "platform/ui/DBGridColumns.h"
#include "production/Prodmodu.h"

#include <iostream>

class LineasRecepcion : public Recepciones
{
protected:
    QStringList TablasMas() const override
    {
        return Recepciones::TablasMas() + QStringList{QStringLiteral("TARIFA"), QStringLiteral("LINSPECC"),
                                                      QStringLiteral("PROVARTI"), QStringLiteral("PROVARTR")};
    }
    void SetUp() override
    {
        Recepciones::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Registro(1);
        delete MDProduccion;
        MDProduccion = new TMDProduccion(QCoreApplication::instance());
        MDProduccion->ModuloDatosCreate(MDProduccion);
        dialogos.clear();
    }
    void TearDown() override
    {
        // The messages of a failed test tell what the form said.
        if (HasFailure()) std::cerr << dialogos.join(u'\n').toStdString() << std::endl;
        delete forma.data();
        delete MDProduccion;
        Recepciones::TearDown();
    }

    // An article with further columns ("UnidadAlternativaCompra, FactorConversionCompra") and
    // their values as SQL ("'CAJ', 12").
    void ArticuloCon(const QString &codigo, const QString &columnas, const QString &valores)
    {
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, Comportamiento, %1) VALUES (%2, %3, 'Normal', %4)")
                     .arg(columnas, Literal(codigo), Literal(QStringLiteral("Artículo ") + codigo), valores));
    }
    static QString Literal(QString texto) { return u'\'' + texto.replace(u'\'', QStringLiteral("''")) + u'\''; }

    // A parameter of PARAALMA, PARAGENE, PARACCOM, PARACALI or PARACONT, read again at once.
    void Parametro(const char *tabla, const char *campo, const QString &valor)
    {
        Ejecutar(QStringLiteral("UPDATE %1 SET %2 = %3").arg(QLatin1String(tabla), QLatin1String(campo), Literal(valor)));
        const QLatin1String t(tabla);
        if (t == QLatin1String("PARAALMA")) TModuloDatos::RefrescarTabla(MDAlmacen->Parametros);
        if (t == QLatin1String("PARAGENE")) TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
        if (t == QLatin1String("PARACCOM")) TModuloDatos::RefrescarTabla(MDCompras->Parametros);
        if (t == QLatin1String("PARACALI")) TModuloDatos::RefrescarTabla(MDCalidad->Parametros);
        if (t == QLatin1String("PARACONT")) TModuloDatos::RefrescarTabla(MDContabilidad->Parametros);
    }

    // Types a field of the current line as the grid does: its column is entered (the column
    // left is checked), the value typed, and the line's completion runs as leaving it would.
    void Teclear(const char *campo, const Variant &valor)
    {
        const QString nombre = QString::fromLatin1(campo);
        // The grid counts its shown columns only.
        int visible = 0;
        for (int i = 0; i < forma->DBGrid1->Columns().Count(); ++i) {
            const TColumn *c = forma->DBGrid1->Columns()[i];
            if (c->FieldName() == nombre) {
                forma->DBGrid1->SetSelectedIndex(visible);
                break;
            }
            if (c->Visible()) ++visible;
        }
        forma->Table2->FieldByName(nombre)->SetValue(valor);
        forma->CompletarLineaEntrada();
    }
    // A new line typed as a user does: article, quantity, price and the first discount.
    void NuevaLinea(const QString &articulo, double cantidad, double precio, double dto1 = 0)
    {
        forma->Table2->Append();
        Teclear("CodigoArticulo", Variant(articulo));
        Teclear("Cantidad", Variant(cantidad));
        Teclear("Precio", Variant(precio));
        Teclear("Dto1", Variant(dto1));
    }
    void Grabar(const QString &articulo, double cantidad, double precio, double dto1 = 0)
    {
        NuevaLinea(articulo, cantidad, precio, dto1);
        forma->Table2->Post();
    }

    QString CampoLinea(const char *campo) { return forma->Table2->FieldByName(QString::fromLatin1(campo))->AsString(); }
    double NumeroLinea(const char *campo) { return forma->Table2->FieldByName(QString::fromLatin1(campo))->AsFloat(); }
    // The stock movements of a receipt line: "type|quantity|price|amount|article" each.
    QStringList Movimientos(int linea)
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT TipoMovimiento, Cantidad, Precio, Importe, CodigoArticulo FROM MOVIMTO "
                                                      "WHERE NumeroDocumento = 1 AND LineaDocumento = %1 ORDER BY Numero")
                                           .arg(linea));
    }
    QStringList Lineas()
    {
        return Filas(nucleo->Database,
                     QStringLiteral("SELECT Linea, CodigoArticulo, Cantidad FROM LENTRADA WHERE NumeroRegistro = 1 ORDER BY Linea"));
    }
};
