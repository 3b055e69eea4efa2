// How the member page and its controls reach the result window, which the main panel owns.
#pragma once

#include <functional>

namespace tarvo {

class ResultWindow;

struct ResultWindowAccess {
  std::function<ResultWindow*()> open;  // the open result window, or null
  std::function<void()> show;           // opens it on the result as it stands
};

}  // namespace tarvo
