#pragma once
// TOpenDialog and TSaveDialog: the file choice components. Execute shows Qt's own (not the
// desktop's) file dialog with the component's title, folder, filter and default extension;
// accepted, FileName holds the full path chosen and FilterIndex the filter in use.
//
// Filter is written as pairs "description|pattern|description|pattern…", several patterns of a
// pair separated by ";" ("Textos (*.TXT;*.CSV)|*.TXT;*.CSV"). FilterIndex counts the pairs from
// 1. Patterns match without regard to letter case.
//
// Unattended runs and tests answer the dialog through AlEjecutar: the hook is given the
// dialog instead of showing it, may set FileName and FilterIndex, and returns whether it was
// accepted.
#include "platform/ui/RespuestaDialogo.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QFileDialog;

class TCommonFileDialog : public QObject
{
    Q_OBJECT
public:
    QString Title() const { return m_title; }
    void SetTitle(const QString &Title) { m_title = Title; }
    QString Filter() const { return m_filter; }
    void SetFilter(const QString &Filter) { m_filter = Filter; }
    int FilterIndex() const { return m_filterIndex; }
    void SetFilterIndex(int Index) { m_filterIndex = Index; }
    QString FileName() const { return m_fileName; }
    void SetFileName(const QString &Name) { m_fileName = Name; }
    QString InitialDir() const { return m_initialDir; }
    void SetInitialDir(const QString &Dir) { m_initialDir = Dir; }
    // Extension (without the dot) added to a name typed without one.
    QString DefaultExt() const { return m_defaultExt; }
    void SetDefaultExt(const QString &Ext) { m_defaultExt = Ext; }

    // The Qt name filters of a filter text, one per pair: "description (pattern pattern…)".
    // A description that already ends with its patterns between brackets keeps them once. A
    // pair without a pattern is left out.
    static QStringList FiltrosQt(const QString &Filter);

    // The dialog made ready with the component's settings, and the choice read back from it.
    void PrepararDialogo(QFileDialog &Dialogo) const;
    void RecogerEleccion(const QFileDialog &Dialogo);

protected:
    TCommonFileDialog(bool Guardar, QObject *Owner);
    bool Mostrar();

private:
    bool m_guardar;
    QString m_title, m_filter, m_fileName, m_initialDir, m_defaultExt;
    int m_filterIndex = 1;
};

class TOpenDialog : public TCommonFileDialog, public RespuestaDialogo<TOpenDialog>
{
    Q_OBJECT
public:
    explicit TOpenDialog(QObject *Owner = nullptr);
    // True when the user chose a file.
    bool Execute();
};

class TSaveDialog : public TCommonFileDialog, public RespuestaDialogo<TSaveDialog>
{
    Q_OBJECT
public:
    explicit TSaveDialog(QObject *Owner = nullptr);
    // True when the user chose a file; an existing one is not asked about here.
    bool Execute();
};
