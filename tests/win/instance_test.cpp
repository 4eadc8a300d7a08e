// The single-instance test of the kit's start, on mutex names of the test's own.
#include <gtest/gtest.h>

#include <string>

#include "kit/handles.h"
#include "kit/parts.h"

namespace {

std::wstring TestName(const wchar_t* what) {
  return L"ZorkalVN_instance_test_" + std::to_wstring(GetCurrentProcessId()) + L"_" + what;
}

// A mutex whose security lets nobody open it, as an instance with other rights leaves it.
kit::UniqueHandle LockedMutex(const std::wstring& name) {
  SECURITY_DESCRIPTOR sd{};
  InitializeSecurityDescriptor(&sd, SECURITY_DESCRIPTOR_REVISION);
  ACL acl{};
  InitializeAcl(&acl, sizeof acl, ACL_REVISION);
  SetSecurityDescriptorDacl(&sd, TRUE, &acl, FALSE);  // present and empty: no access for anyone
  SECURITY_ATTRIBUTES sa{sizeof sa, &sd, FALSE};
  return kit::UniqueHandle(CreateMutexW(&sa, FALSE, name.c_str()));
}

TEST(SingleInstance, ANameThatExistsCountsAsAnotherInstanceEvenWhenItCannotBeOpened) {
  EXPECT_FALSE(kit::detail::HoldInstanceMutex(TestName(L"free")));

  kit::UniqueHandle open(CreateMutexW(nullptr, FALSE, TestName(L"open").c_str()));
  ASSERT_TRUE(open);
  EXPECT_TRUE(kit::detail::HoldInstanceMutex(TestName(L"open")));

  kit::UniqueHandle locked = LockedMutex(TestName(L"locked"));
  ASSERT_TRUE(locked);
  // The system refuses this process the mutex it made, as it refuses a second instance.
  SetLastError(0);
  kit::UniqueHandle again(CreateMutexW(nullptr, FALSE, TestName(L"locked").c_str()));
  const DWORD error = GetLastError();
  ASSERT_FALSE(again) << "the system let the locked mutex be opened";
  ASSERT_EQ(error, DWORD{ERROR_ACCESS_DENIED});
  EXPECT_TRUE(kit::detail::HoldInstanceMutex(TestName(L"locked")));
}

}  // namespace
