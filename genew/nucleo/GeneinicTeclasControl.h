#pragma once
// The form's active control as the standard keys see it: its kind (grid, string grid,
// data-bound edit box or memo, plain edit box or memo), its data set and field, and the few
// things the keys do to it.
#include <QString>

class QObject;
class QFont;
class QWidget;
class TDataSet;
class TDataSource;
class TField;

namespace geneinic {

enum class TipoControl { Ninguno, Rejilla, RejillaTexto, EdicionDatos, MemoDatos, Edicion, Memo, Otro };

class TControlTeclas
{
public:
    explicit TControlTeclas(QObject *control);
    // The form's active control: the focused control, or the grid or data-bound control that
    // holds it (a grid's cell editor stands for its grid).
    static TControlTeclas Activo(QWidget *form);

    TipoControl Tipo = TipoControl::Ninguno;
    QWidget *Control = nullptr;

    // A grid's data source, or a data-bound control's.
    TDataSource *Fuente() const;
    TDataSet *DataSet() const;
    // A grid's selected field, or a data-bound control's field.
    TField *Campo() const;
    bool SoloLectura() const;
    // An edit box's text; a memo's lines, each followed by CR LF.
    QString Texto() const;
    // The text of a plain edit box or memo as it stands, and its replacement.
    QString TextoPropio() const;
    void AsignarTexto(const QString &texto) const;

    // Grid services: its own double-click handler, title and cell font, default columns, and
    // multiple selection switched.
    void DobleClicRejilla() const;
    void AsignarFuenteRejilla(const QFont &fuente, int colorTitulo) const;
    void RestaurarColumnas() const;
    void AlternarMultiSeleccion() const;
};

} // namespace geneinic
