#pragma once
// A small report over an in-memory data set, shared by the report engine's tests: rows of
// Categoria, Nombre and Importe; a page header, a detail band with the three fields, a page
// footer with the page number, and the report on A4 portrait.
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"
#include "platform/report/QRBands.h"
#include "platform/report/QRLabels.h"
#include "platform/report/QRPrinter.h"
#include "platform/report/QuickRep.h"

#include <QApplication>
#include <QStringList>

// Reports measure and draw text: a widget application (offscreen) must exist.
inline void AplicacionInforme()
{
    static int argc = 1;
    static char nombre[] = "report_tests";
    static char *argv[] = {nombre, nullptr};
    if (!QCoreApplication::instance()) new QApplication(argc, argv);
}

struct InformeDePrueba
{
    struct Aplicacion { Aplicacion() { AplicacionInforme(); } } aplicacion;
    QObject formulario;
    TClientDataSet datos;
    TQuickRep *informe = new TQuickRep(&formulario);
    TQRBand *cabecera = Banda(TQRBandType::rbPageHeader, 30);
    TQRBand *detalle = Banda(TQRBandType::rbDetail, 20);
    TQRBand *pie = Banda(TQRBandType::rbPageFooter, 25);
    TQRSysData *numeroPagina = new TQRSysData(&formulario);

    InformeDePrueba()
    {
        datos.FieldDefs().Add(QStringLiteral("Categoria"), TFieldType::ftString, 10);
        datos.FieldDefs().Add(QStringLiteral("Nombre"), TFieldType::ftString, 60);
        datos.FieldDefs().Add(QStringLiteral("Importe"), TFieldType::ftFloat);
        datos.CreateDataSet();
        informe->SetDataSet(&datos);
        Etiqueta(cabecera, QStringLiteral("Listado de prueba"), 0, 0, 300);
        Campo(detalle, QStringLiteral("Categoria"), 0, 60);
        Campo(detalle, QStringLiteral("Nombre"), 70, 200);
        Campo(detalle, QStringLiteral("Importe"), 300, 80);
        numeroPagina->SetData(TQRSysDataType::qrsPageNumber);
        numeroPagina->SetText(QStringLiteral("Página  "));
        numeroPagina->SetBounds(300, 4, 100, 17);
        numeroPagina->SetParent(pie);
    }

    TQRBand *Banda(TQRBandType Tipo, int Alto)
    {
        auto *b = new TQRBand(&formulario);
        b->SetBandType(Tipo);
        b->SetHeight(Alto);
        b->SetParent(informe);
        return b;
    }
    TQRLabel *Etiqueta(TQRCustomBand *Banda, const QString &Texto, int X, int Y, int Ancho)
    {
        auto *l = new TQRLabel(&formulario);
        l->SetCaption(Texto);
        l->SetBounds(X, Y, Ancho, 17);
        l->SetParent(Banda);
        return l;
    }
    TQRDBText *Campo(TQRCustomBand *Banda, const QString &Nombre, int X, int Ancho)
    {
        auto *t = new TQRDBText(&formulario);
        t->SetDataSet(&datos);
        t->SetDataField(Nombre);
        t->SetAutoSize(false);
        t->SetBounds(X, 0, Ancho, 17);
        t->SetParent(Banda);
        return t;
    }
    TQRExpr *Expresion(TQRCustomBand *Banda, const QString &Texto, int X, bool Reiniciar)
    {
        auto *x = new TQRExpr(&formulario);
        x->SetExpression(Texto);
        x->SetResetAfterPrint(Reiniciar);
        x->SetBounds(X, 0, 80, 17);
        x->SetParent(Banda);
        return x;
    }
    void Fila(const QString &Categoria, const QString &Nombre, double Importe)
    {
        datos.Append();
        datos.FieldByName(QStringLiteral("Categoria"))->SetAsString(Categoria);
        datos.FieldByName(QStringLiteral("Nombre"))->SetAsString(Nombre);
        datos.FieldByName(QStringLiteral("Importe"))->SetAsFloat(Importe);
        datos.Post();
    }
    // The texts of page N, in the order they were placed.
    QStringList Textos(int Pagina) const
    {
        QStringList t;
        for (const TQRTextoPagina &x : informe->QRPrinter()->Textos(Pagina)) t << x.Texto;
        return t;
    }
    // The rectangle of the first text of page N equal to Texto.
    QRect Lugar(int Pagina, const QString &Texto) const
    {
        for (const TQRTextoPagina &x : informe->QRPrinter()->Textos(Pagina))
            if (x.Texto == Texto) return x.Rect;
        return {};
    }
};
