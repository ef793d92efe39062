#include "graph/widgets/graphaccessibility.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace {

// One text without children: the labels inside the strip are read as part of its name.
class ReadoutAccessible : public QAccessibleWidget
{
public:
    explicit ReadoutAccessible(QWidget *strip)
        : QAccessibleWidget(strip, QAccessible::StaticText)
    { }
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
};

QAccessibleInterface *graphAccessible(const QString &className, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    if (className == QLatin1String("PlotImage"))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    if (className == QLatin1String("ReadoutStrip"))
        return new ReadoutAccessible(widget);
    return nullptr;
}

} // namespace

void installGraphAccessibility()
{
    QAccessible::installFactory(graphAccessible); // a second installation is ignored
}
