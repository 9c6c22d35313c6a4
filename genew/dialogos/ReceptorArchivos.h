#pragma once
// TReceptorArchivos: makes a widget accept files dropped on it and hands the dropped addresses
// to a handler; a drag without addresses is not accepted. It lives as long as the widget.
#include <QList>
#include <QObject>
#include <QUrl>

#include <functional>

class QWidget;

class TReceptorArchivos : public QObject
{
public:
    TReceptorArchivos(QWidget *Destino, std::function<void(const QList<QUrl> &)> AlSoltar);

protected:
    bool eventFilter(QObject *Objeto, QEvent *Evento) override;

private:
    std::function<void(const QList<QUrl> &)> m_alSoltar;
};
