// The names of an attendance record one after another in one text, a space between them, as the
// record's line holds them: a record of millions of names takes little more than its line. A name is
// never empty and never holds a space.
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>

namespace tarvo {

class NameList {
 public:
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = const std::string_view*;
    using reference = const std::string_view&;

    Iterator() = default;
    explicit Iterator(std::string_view rest) : rest_(rest), name_(rest.substr(0, rest.find(' '))) {}
    reference operator*() const { return name_; }
    pointer operator->() const { return &name_; }
    Iterator& operator++() {
      rest_.remove_prefix(std::min(rest_.size(), name_.size() + 1));
      name_ = rest_.substr(0, rest_.find(' '));
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }
    friend bool operator==(const Iterator& a, const Iterator& b) { return a.rest_.size() == b.rest_.size(); }

   private:
    std::string_view rest_;  // from this name to the end of the list
    std::string_view name_;
  };
  using value_type = std::string_view;
  using const_iterator = Iterator;
  using iterator = Iterator;

  NameList() = default;
  NameList(std::initializer_list<std::string_view> names) {
    for (std::string_view name : names) push_back(name);
  }
  // `text` holds `count` names, each followed by a space but the last.
  static NameList FromText(std::string text, std::size_t count) {
    NameList list;
    list.text_ = std::move(text);
    list.count_ = count;
    return list;
  }

  void push_back(std::string_view name) {
    if (count_++ > 0) text_ += ' ';
    text_ += name;
  }
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  const std::string& Text() const { return text_; }
  Iterator begin() const { return Iterator(text_); }
  Iterator end() const { return Iterator(std::string_view(text_).substr(text_.size())); }

  friend bool operator==(const NameList&, const NameList&) = default;

 private:
  std::string text_;
  std::size_t count_ = 0;
};

}  // namespace tarvo
