#pragma once

// The application object of a widget test that asks where the error box was opened: it keeps the
// types of the events under way, outermost first. Header-only, for the Qt tests.

#include "ports/widgets/application.h"

#include <QCoreApplication>
#include <QEvent>

#include <vector>

namespace testsupport {

class TracingApplication : public BriselApplication
{
public:
    using BriselApplication::BriselApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        m_underWay.push_back(event->type());
        const bool handled = BriselApplication::notify(receiver, event);
        m_underWay.pop_back();
        return handled;
    }

    // The events under way now.
    static const std::vector<QEvent::Type> &underWay()
    {
        return static_cast<TracingApplication *>(QCoreApplication::instance())->m_underWay;
    }
    // Whether nothing is under way but the loop's own call that shows the errors waiting
    // (ports/errorreports.h): never a resize, a paint or any other event a handler runs in.
    static bool atTopLevel()
    {
        return underWay().empty() || underWay() == std::vector<QEvent::Type> {QEvent::MetaCall};
    }

private:
    std::vector<QEvent::Type> m_underWay;
};

} // namespace testsupport
