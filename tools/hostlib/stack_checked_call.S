# int32_t qv_call_with_stack_check(const void* fn, const uint32_t* args, int32_t n,
#                                  uint32_t* result)   -- cdecl
# Returns esp(after call) - esp(before pushing the arguments).
    .text
    .globl _qv_call_with_stack_check
_qv_call_with_stack_check:
    pushl %ebp
    movl %esp, %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    movl 12(%ebp), %esi
    movl 16(%ebp), %ecx
    movl %esp, %edi
1:  testl %ecx, %ecx
    jz 2f
    decl %ecx
    pushl (%esi,%ecx,4)
    jmp 1b
2:  call *8(%ebp)
    movl 20(%ebp), %ecx
    movl %eax, (%ecx)
    movl %esp, %eax
    subl %edi, %eax
    movl %edi, %esp
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    ret
