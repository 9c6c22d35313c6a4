// TfOCLIOFER: the page "Stocks" with the figures of the current line's article, and the
// version pick list of the lines grid. The figures are filled only while the page is the
// visible foot page and the grid zoom is up.
#include "sales/Ocliofer.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/Field.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Edit.h"
#include "platform/ui/SpeedButton.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include "ui_Ocliofer.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTabWidget>

// Fills the stock boxes of the foot page and the pick list of the Version column, both from the
// article code of Table2's current row. MostrarStocksLinea empties the boxes and fills them again
// only when its conditions hold; PageControlPieChange first posts or refreshes the row and then
// calls it. CargarVersionesArticulo does nothing unless ControlVersiones finds the warehouse
// parameter set to SI, and it notes in m_articuloVersiones which article the list belongs to.
void TfOCLIOFER::MostrarStocksLinea()
{
    TEdit *disponible = ui->EditDisponible, *stock = ui->EditStock;
    // Emptied before the conditions are checked, so that an early return leaves blanks and not the
    // figures of the previous article.
    for (TEdit *e : {disponible, stock, ui->EditPteEnviar, ui->EditPteRecibir, ui->EditPteFabricar}) e->clear();
    if (!MDAlmacen || !Table2->Active() || pbGrid_Zoom->isChecked() || PageControlPie->currentWidget() != ui->TabStocks) return;
    const QString articulo = TextoCampo(Table2, QStringLiteral("CodigoArticulo"));
    if (articulo.isEmpty()) return;
    disponible->setText(MDAlmacen->TextoDisponible(articulo, QStringLiteral("Venta")));
    stock->setText(FormatearNumero(1, MDAlmacen->StockArticulo(articulo)) + u' ');
    ui->EditPteEnviar->setText(MDAlmacen->TextoPteEnviar(articulo));
    ui->EditPteRecibir->setText(MDAlmacen->TextoPteRecibir(articulo));
    ui->EditPteFabricar->setText(FormatearNumero(1, MDAlmacen->PendienteFabricacion(articulo)) + u' ');
    // A figure below zero stands out in red.
    for (TEdit *e : {disponible, stock})
        e->setStyleSheet(e->text().startsWith(u'-') ? QStringLiteral("color: %1").arg(ColorLinea(0x0000FF).name()) : QString());
}

void TfOCLIOFER::PageControlPieChange()
{
    if (PageControlPie->currentWidget() != ui->TabStocks) return;
    // A row in edition is posted before the figures are read; a post that fails does not stop them
    // from being shown.
    if (EnEdicion(Table2)) {
        PageControlPie->setFocus();
        try {
            Table2->Post();
        } catch (const std::exception &) {
        }
    } else if (Table2->Active()) {
        TModuloDatos::RefrescarTabla(Table2);
    }
    MostrarStocksLinea();
}

bool TfOCLIOFER::ControlVersiones()
{
    // A closed or absent parameter table, or one without the field, counts as version control off.
    const TField *control = MDAlmacen && MDAlmacen->Parametros && MDAlmacen->Parametros->Active()
        ? MDAlmacen->Parametros->FindField(QStringLiteral("ControlVersion"))
        : nullptr;
    return control && control->AsString().trimmed() == QLatin1String("SI");
}

void TfOCLIOFER::CargarVersionesArticulo()
{
    if (!ControlVersiones()) return;
    const QString articulo = Table2->Active() ? TextoCampo(Table2, QStringLiteral("CodigoArticulo")) : QString();
    QStringList versiones;
    // Without an article the list stays empty, and the loop below still assigns it, which removes
    // the versions of the previous row.
    if (!articulo.isEmpty()) {
        const QString otras = almacen::Ejecutar(QStringLiteral("SELECT OtrasVersiones FROM ARTICULO WHERE Codigo = ") + almacen::Literal(articulo),
                                                QStringLiteral("Silenciosa,DelimitadorCRLFMemo=·"))
                                  .texto;
        // Blank pieces are dropped and the others trimmed: "A· ·B " gives A and B.
        for (const QString &v : otras.split(QRegularExpression(QStringLiteral("·|\r\n|\n")), Qt::SkipEmptyParts))
            if (!v.trimmed().isEmpty()) versiones << v.trimmed();
    }
    for (int i = 0; i < DBGrid1->Columns().Count(); ++i)
        if (DBGrid1->Columns()[i]->FieldName() == QLatin1String("Version")) DBGrid1->Columns()[i]->SetPickList(versiones);
    m_articuloVersiones = articulo;
}
