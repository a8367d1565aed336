#include "engine/render/GLFunctions.h"

#include <EGL/egl.h>
#include <GLES2/gl2ext.h>

namespace Kest {

const GLFunctions& GLFunctions::Real()
{
    static const GLFunctions real = [] {
        GLFunctions gl;
        gl.ActiveTexture = glActiveTexture;
        gl.BindBuffer = glBindBuffer;
        gl.BindFramebuffer = glBindFramebuffer;
        gl.BindTexture = glBindTexture;
        gl.BlendEquationSeparate = glBlendEquationSeparate;
        gl.BlendFuncSeparate = glBlendFuncSeparate;
        gl.ClearColor = glClearColor;
        gl.ClearDepthf = glClearDepthf;
        gl.ClearStencil = glClearStencil;
        gl.DeleteBuffers = glDeleteBuffers;
        gl.DeleteFramebuffers = glDeleteFramebuffers;
        gl.DeleteProgram = glDeleteProgram;
        gl.DeleteTextures = glDeleteTextures;
        gl.DepthFunc = glDepthFunc;
        gl.DepthMask = glDepthMask;
        gl.Disable = glDisable;
        gl.DisableVertexAttribArray = glDisableVertexAttribArray;
        gl.Enable = glEnable;
        gl.EnableVertexAttribArray = glEnableVertexAttribArray;
        gl.FrontFace = glFrontFace;
        gl.PixelStorei = glPixelStorei;
        gl.Scissor = glScissor;
        gl.StencilFuncSeparate = glStencilFuncSeparate;
        gl.StencilMaskSeparate = glStencilMaskSeparate;
        gl.StencilOpSeparate = glStencilOpSeparate;
        gl.UseProgram = glUseProgram;
        gl.VertexAttribPointer = glVertexAttribPointer;
        gl.Viewport = glViewport;
        gl.AttachShader = glAttachShader;
        gl.BindAttribLocation = glBindAttribLocation;
        gl.BindRenderbuffer = glBindRenderbuffer;
        gl.BufferData = glBufferData;
        gl.CheckFramebufferStatus = glCheckFramebufferStatus;
        gl.Clear = glClear;
        gl.ColorMask = glColorMask;
        gl.CompileShader = glCompileShader;
        gl.CompressedTexImage2D = glCompressedTexImage2D;
        gl.CreateProgram = glCreateProgram;
        gl.CreateShader = glCreateShader;
        gl.DeleteRenderbuffers = glDeleteRenderbuffers;
        gl.DeleteShader = glDeleteShader;
        gl.DiscardFramebufferEXT = reinterpret_cast<PFNGLDISCARDFRAMEBUFFEREXTPROC>(
            eglGetProcAddress("glDiscardFramebufferEXT"));
        gl.DrawArrays = glDrawArrays;
        gl.DrawElements = glDrawElements;
        gl.FramebufferRenderbuffer = glFramebufferRenderbuffer;
        gl.FramebufferTexture2D = glFramebufferTexture2D;
        gl.GenBuffers = glGenBuffers;
        gl.GenFramebuffers = glGenFramebuffers;
        gl.GenRenderbuffers = glGenRenderbuffers;
        gl.GenTextures = glGenTextures;
        gl.GenerateMipmap = glGenerateMipmap;
        gl.GetActiveUniform = glGetActiveUniform;
        gl.GetIntegerv = glGetIntegerv;
        gl.GetProgramInfoLog = glGetProgramInfoLog;
        gl.GetProgramiv = glGetProgramiv;
        gl.GetShaderInfoLog = glGetShaderInfoLog;
        gl.GetShaderiv = glGetShaderiv;
        gl.GetString = glGetString;
        gl.GetUniformLocation = glGetUniformLocation;
        gl.LinkProgram = glLinkProgram;
        gl.ReadPixels = glReadPixels;
        gl.RenderbufferStorage = glRenderbufferStorage;
        gl.ShaderSource = glShaderSource;
        gl.TexImage2D = glTexImage2D;
        gl.TexParameteri = glTexParameteri;
        gl.TexSubImage2D = glTexSubImage2D;
        gl.Uniform1fv = glUniform1fv;
        gl.Uniform1iv = glUniform1iv;
        gl.Uniform2fv = glUniform2fv;
        gl.Uniform2iv = glUniform2iv;
        gl.Uniform3fv = glUniform3fv;
        gl.Uniform3iv = glUniform3iv;
        gl.Uniform4fv = glUniform4fv;
        gl.Uniform4iv = glUniform4iv;
        gl.UniformMatrix2fv = glUniformMatrix2fv;
        gl.UniformMatrix3fv = glUniformMatrix3fv;
        gl.UniformMatrix4fv = glUniformMatrix4fv;
        return gl;
    }();
    return real;
}

}
