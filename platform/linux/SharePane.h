#pragma once

#include <string>

namespace Kest {

// The system's share pane: the player picks where the content goes.
class SharePane {
public:
    // UTF-8 texts; the link is offered as a web link.
    struct Content {
        std::string title;
        std::string description;
        std::string text;
        std::string link;
    };

    virtual ~SharePane() = default;

    virtual void Show(const Content& content) = 0;
};

}
